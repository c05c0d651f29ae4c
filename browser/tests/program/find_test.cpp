// Find and Go To as a user drives them with the shipped data: words typed,
// a page picked from the found list and its links marked with a check; the
// last words offered again; the notes; Go To by keys and by mouse.
#include <gtest/gtest.h>

#include <string>

#include "screen_fixture.h"

namespace {

using screentest::Browser;
using screentest::kQuit;
using screentest::MainButtonXY;

constexpr int kGoTo = 3;
constexpr int kCheckColour = 15;  // ClrHighlight of the 16-colour scheme

bool Same(const testsupport::Pgm& a, const testsupport::Pgm& b) { return a.pixels == b.pixels; }

// Aloe Vera is page 2; its link 4, Cautions, is the one link holding both
// words. Link buttons are 200 wide from x 40, rows 33 apart from y 122.
struct MarkBox {
    int x1, y1, x2, y2;
};
MarkBox CheckMarkArea(int link) {
    const int right = 240, bottom = 122 + 33 * link + 25;
    return {right - 12, bottom - 4 - 15, right - 12 + 7, bottom - 4};
}

// Pixels that differ lie inside the check mark of link, and some of them
// are the check's colour.
void ExpectOnlyCheckMark(const testsupport::Pgm& marked, const testsupport::Pgm& plain, int link) {
    const MarkBox box = CheckMarkArea(link);
    int inside = 0, outside = 0;
    for (int y = 0; y < marked.height; ++y)
        for (int x = 0; x < marked.width; ++x) {
            if (marked.at(x, y) == plain.at(x, y)) continue;
            const bool in = x >= box.x1 && x <= box.x2 && y >= box.y1 && y <= box.y2;
            (in ? inside : outside) += 1;
            if (in) {
                EXPECT_EQ(marked.at(x, y), kCheckColour);
            }
        }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

TEST(FindProgram, FoundPageShowsCheckMarksOnTheMatchingLinks) {
    Browser browser;
    const std::string goToAloe = "key g\nkey down\nkey down\nkey enter\n";
    const std::string script = "key f\ntype aloe latex\nkey enter\nkey enter\n" + browser.Snap("found") +
                               "key home\n" + goToAloe + browser.Snap("plain") +
                               // the same words again: offered in the field, found at once
                               "key f\nkey enter\nkey enter\n" + browser.Snap("again") +
                               "key right\nkey left\n" + browser.Snap("stepped") + kQuit;
    auto result = browser.Run({"/Q"}, script);
    ASSERT_EQ(result.status, 0) << result.err;
    ExpectOnlyCheckMark(browser.Pgm("found"), browser.Pgm("plain"), 4);
    EXPECT_TRUE(Same(browser.Pgm("again"), browser.Pgm("found")));
    EXPECT_TRUE(Same(browser.Pgm("stepped"), browser.Pgm("plain"))) << "stepping away clears the marks";
}

// The field opens in overwrite mode: a character typed over another shows
// at once, as one typed into place does.
TEST(FindProgram, OverwrittenCharacterIsShown) {
    Browser browser;
    const std::string script = "key f\ntype zea\nkey home\ntype t\n" + browser.Snap("overwritten") + "key esc\n" +
                               "key f\ntype tea\nkey home\nkey right\n" + browser.Snap("typed") + "key esc\n" +
                               kQuit;
    auto result = browser.Run({"/Q"}, script);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(Same(browser.Pgm("overwritten"), browser.Pgm("typed")));
}

TEST(FindProgram, FindByMouseAndViewListOfAllPages) {
    Browser browser;
    const std::string script = "click left " + MainButtonXY(2) + "\ntype aloe latex\nclick left 319 236\n" +
                               "key enter\n" + browser.Snap("found") + "key home\nkey alt+f\nkey alt+v\n" +
                               "key down\nkey down\nkey enter\n" + browser.Snap("listed") + kQuit;
    auto result = browser.Run({"/Q"}, script);
    ASSERT_EQ(result.status, 0) << result.err;
    ExpectOnlyCheckMark(browser.Pgm("found"), browser.Pgm("listed"), 4);
}

TEST(FindProgram, NotesForNothingFoundAndForAnEmptyText) {
    for (const char* typed : {"type zzzq\n", "type    \n", ""}) {
        Browser browser;
        const std::string script = browser.Snap("page") + "key f\n" + typed + browser.Snap("dialog") +
                                   "key enter\n" + browser.Snap("note") + "key enter\n" + "key esc\n" +
                                   browser.Snap("back") + kQuit;
        auto result = browser.Run({"/Q"}, script);
        ASSERT_EQ(result.status, 0) << typed << result.err;
        const testsupport::Pgm note = browser.Pgm("note"), dialog = browser.Pgm("dialog");
        int changed = 0;
        for (int y = 195; y < 285; ++y)
            for (int x = 200; x < 440; ++x) changed += note.at(x, y) != dialog.at(x, y);
        EXPECT_GT(changed, 500) << "a note stands over the dialog: " << typed;
        EXPECT_TRUE(Same(browser.Pgm("back"), browser.Pgm("page"))) << typed;
    }
}

TEST(FindProgram, GoToByKeysAndByMouse) {
    Browser browser;
    const std::string script = "key right\n" + browser.Snap("next") + "key home\n" +
                               "key alt+g\nkey down\nkey enter\n" + browser.Snap("keys") + "key home\n" +
                               "click left " + MainButtonXY(kGoTo) + "\nclick left 200 203\n" +
                               "click left 459 181\n" + browser.Snap("mouse") + kQuit;
    auto result = browser.Run({"/Q"}, script);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(Same(browser.Pgm("keys"), browser.Pgm("next")));
    EXPECT_TRUE(Same(browser.Pgm("mouse"), browser.Pgm("next")));
}

}  // namespace

// The main loop as a user drives it: page steps by keys and by clicks on
// the arrow buttons, the ends of the page list, quitting, and the SVGA
// question kept in the configuration.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "screen_fixture.h"

namespace {

using screentest::Browser;
using screentest::kQuit;
using screentest::MainButtonXY;

// Button numbers for MainButtonXY, which turns k into x = 18 + k * 77 + 29 at y 454, so kFirst is
// clicked at 355 and kLast at 586.
constexpr int kFirst = 4, kPrevious = 5, kNext = 6, kLast = 7;

// Tells a file that was replaced from one left alone or rewritten in place, since only a
// replacement brings a new inode number. 0 stands for a file that cannot be read with stat.
ino_t Inode(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

TEST(MainLoop, KeysAndArrowButtonsStepThroughThePages) {
    Browser browser;
    std::string script = browser.Snap("p0");
    // Each snapshot takes the name of the key pressed just before it, so Pgm("right") is the page
    // after one step, Pgm("pgdn") after two and Pgm("tab") after three.
    for (const char* key : {"right", "pgdn", "tab"}) script += std::string("key ") + key + "\n" + browser.Snap(key);
    script += "click left " + MainButtonXY(kFirst) + "\n" + browser.Snap("first");
    script += "click left " + MainButtonXY(kNext) + "\n" + browser.Snap("next");
    script += "click left " + MainButtonXY(kLast) + "\n" + browser.Snap("last");
    script += "click left " + MainButtonXY(kPrevious) + "\n" + "key right\n" + browser.Snap("back");
    script += "key home\n" + browser.Snap("home") + kQuit;
    auto result = browser.Run({"/Q"}, script);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(browser.Pgm("right").pixels, browser.Pgm("p0").pixels);
    EXPECT_NE(browser.Pgm("pgdn").pixels, browser.Pgm("right").pixels);
    EXPECT_EQ(browser.Pgm("first").pixels, browser.Pgm("p0").pixels);
    EXPECT_EQ(browser.Pgm("next").pixels, browser.Pgm("right").pixels);
    // Ties the test to the shipped data: its last page has to be the one reached by three steps
    // from the first. Adding or removing a page there breaks this line, though the program still
    // works.
    EXPECT_EQ(browser.Pgm("last").pixels, browser.Pgm("tab").pixels);
    EXPECT_EQ(browser.Pgm("back").pixels, browser.Pgm("last").pixels);
    EXPECT_EQ(browser.Pgm("home").pixels, browser.Pgm("p0").pixels);
}

// Each run starts at one end of the list, sends the keys and the button click that would lead
// beyond it, and expects the picture to stay the same. The first case needs no start key because
// the shipped data opens on its first page.
TEST(MainLoop, NothingMovesPastTheEndsOfThePageList) {
    struct Case {
        const char* start;
        std::vector<const char*> keys;
        int button;
    } cases[] = {
        {"", {"home", "shift+tab", "pgup", "left"}, kPrevious},
        {"key end\n", {"end", "tab", "pgdn", "right"}, kNext},
    };
    for (const Case& c : cases) {
        Browser browser;
        std::string script = std::string(c.start) + browser.Snap("before");
        for (const char* key : c.keys) script += std::string("key ") + key + "\n";
        script += "click left " + MainButtonXY(c.button) + "\n" + browser.Snap("after") + kQuit;
        auto result = browser.Run({"/Q"}, script);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(browser.Pgm("after").pixels, browser.Pgm("before").pixels) << c.keys[0];
    }
}

// Two pages in a file of the test's own, the start page named in other letters.
const std::string kTwoPages =
    "$DOC\nSBIB\n1\n$EOC\n$market\nGeneral\n$EOC\n$startup\nbasil (HERB)\n$EOC\n"
    "$issue\nAloe\nPlant\n.\n.\n1\n.\n.\n.\n0\n$program\nUses\n.\n.\n.\n.\nText\n$EOP\n$EOC\n"
    "$issue\nBasil\nHerb\n.\n.\n2\n.\n.\n.\n0\n$program\nUses\n.\n.\n.\n.\nText\n$EOP\n"
    "$program\nCautions\n.\n.\n.\n.\nText\n$EOP\n$EOC\n";

// The $startup record says "basil (HERB)" while the page itself is Basil of type Herb. Home and
// End then fetch both pages for comparison; checking against Aloe as well shows that the program
// did not just open the first page.
TEST(MainLoop, StartPageIsFoundByNameInAnyCase) {
    Browser browser;
    browser.UseData(kTwoPages);
    auto result = browser.Run({"/Q"}, browser.Snap("start") + "key home\n" + browser.Snap("aloe") + "key end\n" +
                                          browser.Snap("basil") + kQuit);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(browser.Pgm("start").pixels, browser.Pgm("basil").pixels);
    EXPECT_NE(browser.Pgm("start").pixels, browser.Pgm("aloe").pixels);
    // Link rows are 33 apart from y 122, so this compares a point 12 below the top of the second
    // row (y 167) with the same point in the first (y 134). Equal values mean that a button is
    // drawn in both rows.
    EXPECT_EQ(browser.Pgm("basil").at(100, 122 + 33 + 12), browser.Pgm("basil").at(100, 122 + 12))
        << "Basil shows its second link button";
}

// One page of twelve links.
std::string TwelveLinks() {
    // The 12 in the page header has to agree with the number of $program blocks the loop adds,
    // just as the pages of kTwoPages carry 1 and 2 for their one and two blocks.
    std::string data = "$DOC\nSBIB\n1\n$EOC\n$market\nGeneral\n$EOC\n$issue\nAloe\nPlant\n.\n.\n12\n.\n.\n.\n0\n";
    for (int i = 0; i < 12; ++i) data += "$program\nLink " + std::to_string(i) + "\n.\n.\n.\n.\nText\n$EOP\n";
    return data + "$EOC\n";
}

// With twelve links, c still opens one and d does not, which fits hot characters running from 1 to
// 9 and then a to c. The cases sit on both sides of that limit, so changing the number of links in
// TwelveLinks moves it.
TEST(MainLoop, HotCharactersOpenOnlyTheLinksThePageHas) {
    struct Case {
        const char* key;
        bool opens;
    } cases[] = {{"c", true}, {"alt+c", true}, {"9", true}, {"d", false}, {"z", false}, {"f3", false}};
    for (const Case& c : cases) {
        Browser browser;
        browser.UseData(TwelveLinks());
        auto result = browser.Run({"/Q"}, browser.Snap("page") + "key " + c.key + "\n" + browser.Snap("after") +
                                              "key esc\n" + kQuit);
        // If a window opened, the first Esc closes it, the Esc of kQuit asks the quit question and
        // y ends the run with 0. If none opened, the first Esc already asks, the second answers
        // No, y finds no question, and the script runs out with status 3.
        EXPECT_EQ(result.status, c.opens ? 0 : 3) << c.key << result.err;  // Esc closes the window, or says No
        EXPECT_EQ(browser.Pgm("after").pixels != browser.Pgm("page").pixels, c.opens) << c.key;
    }
}

TEST(MainLoop, SinglePageKeepsTheArrowsDisabled) {
    Browser browser;
    // Cuts the data just before the Basil page, which leaves Aloe alone. The $startup record stays
    // in and now names a page the file does not have, so the run also has to start in spite of
    // that.
    browser.UseData(kTwoPages.substr(0, kTwoPages.find("$issue\nBasil")));
    std::string script = browser.Snap("before");
    for (const char* key : {"home", "end", "left", "right"}) script += std::string("key ") + key + "\n";
    for (int button : {kFirst, kPrevious, kNext, kLast}) script += "click left " + MainButtonXY(button) + "\n";
    auto result = browser.Run({"/Q"}, script + browser.Snap("after") + kQuit);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(browser.Pgm("after").pixels, browser.Pgm("before").pixels);
}

// These scripts leave out kQuit so that the status shows the answer itself: 0 when the question
// was answered Yes, 3 when the script ran out with the program still running. The point 288 263
// lies on the Yes button; pressing there and releasing elsewhere must not count as a click.
TEST(MainLoop, QuitQuestion) {
    struct Case {
        std::string script;
        int status;
    } cases[] = {
        {"key esc\nkey y\n", 0},
        {"key x\nkey Y\n", 0},
        {"key alt+x\nkey alt+y\n", 0},
        {"click left " + MainButtonXY(0) + "\nwait 1\nclick left 288 263\n", 0},
        {"key esc\nwait 1\nclick left 200 200\npress left 288 263\nrelease left 200 200\n", 3},
        {"key esc\nkey n\n", 3},          // No keeps the program running
        {"key esc\nkey enter\n", 3},
        {"key esc\nwait 1\nclick right 10 10\n", 3},
        {"key f3\nkey z\nkey 9\n", 3},    // keys that match nothing
    };
    for (const Case& c : cases) {
        Browser browser;
        auto result = browser.Run({"/Q"}, c.script);
        EXPECT_EQ(result.status, c.status) << c.script << result.err;
    }
}

// The window's close asks the quit question; a close while it is open
// answers Yes and the program ends its orderly way, writing the configuration.
TEST(MainLoop, SecondCloseOfTheWindowQuits) {
    // In the /SVGA case a status of 0 proves that the SVGA question was skipped: had it come up,
    // nothing in the script would answer it and the run would end with 3.
    const struct {
        std::vector<std::string> args;
        std::string script;
        int status;
    } cases[] = {
        {{"/Q"}, "close\nwait 1\nclose\n", 0},
        {{"/Q"}, "key esc\nwait 1\nclose\n", 0},
        {{"/Q"}, "close\nclose\n", 0},                    // the second as the question opens
        {{"/Q", "/SVGA"}, "close\nwait 1\nclose\n", 0},  // and the SVGA question is not asked
        {{"/Q"}, "close\nwait 1\nkey n\nwait 1\n", 3},  // the first close alone does not answer
        {{"/Q"}, "key esc\nwait 1\nkey esc\nwait 1\n", 3},  // a typed Esc answers No
        {{"/Q"}, "close\nwait 1\nkey y\n", 0},
    };
    for (const auto& c : cases) {
        Browser browser;
        const std::string config = browser.dir + "/config/marbleon/sylvanto/SYLVANTO.CFG";
        // Has to be taken before the run. The Browser constructor has already written a
        // configuration, so a changed number means that file was replaced, not that one was
        // created for the first time.
        const ino_t before = Inode(config);
        auto result = browser.Run(c.args, c.script);
        EXPECT_EQ(result.status, c.status) << c.script << result.err;
        EXPECT_EQ(Inode(config) != before, c.status == 0) << "the configuration is written anew: " << c.script;
    }
}

// Clicks Exit with the given button and then types y. A button that does not count as primary
// opens no question, so y does nothing and the script runs out with 3. /NOMOUSE gives the same
// result for the left button.
TEST(MainLoop, PrimaryMouseButtonFollowsMouseFlip) {
    struct Case {
        std::vector<std::string> args;
        const char* button;
        int status;
    } cases[] = {
        {{"/Q"}, "left", 0}, {{"/Q"}, "right", 3}, {{"/Q", "/MOUSEFLIP"}, "right", 0},
        {{"/Q", "/MOUSEFLIP"}, "left", 3}, {{"/Q", "/NOMOUSE"}, "left", 3},
    };
    for (const Case& c : cases) {
        Browser browser;
        auto result = browser.Run(c.args, std::string("click ") + c.button + " " + MainButtonXY(0) + "\nkey y\n");
        EXPECT_EQ(result.status, c.status) << c.args.back() << " " << c.button;
    }
}

// The four runs share one Browser and so one configuration file; each starts from what the run
// before it left, and their order matters.
TEST(MainLoop, SvgaDefaultIsAskedOnceAndKept) {
    Browser browser;
    // The y in kQuit answers the quit question. The SVGA question comes only after that, so it is
    // caught by the "asked" snapshot and answered by the last y.
    auto first = browser.Run({"/Q", "/SVGA"}, browser.Snap("svga-box") + kQuit + browser.Snap("asked") + "key y\n");
    ASSERT_EQ(first.status, 0) << first.err;
    // The setting is the last line of the file, a digit with CR and LF, hence the last three
    // characters. The constructor wrote 0 there, so 1 can only come from this run.
    EXPECT_EQ(browser.Config().substr(browser.Config().size() - 3), "1\r\n");
    // Pixels are colour numbers and 16 colours end at 15, so a higher value shows a 256-colour
    // screen.
    EXPECT_GT(screentest::MaxValue(browser.Pgm("asked")), 15);

    // Runs without /SVGA, so the colours can come only from the kept setting. Another question
    // would leave the script without an answer and give status 3.
    auto again = browser.Run({"/Q"}, browser.Snap("default") + kQuit);
    EXPECT_EQ(again.status, 0) << "no second question" << again.err;
    EXPECT_GT(screentest::MaxValue(browser.Pgm("default")), 15) << "starts in 256 colours";

    auto vga = browser.Run({"/Q", "/V"}, kQuit);
    EXPECT_EQ(vga.status, 0) << vga.err;
    EXPECT_EQ(browser.Config().substr(browser.Config().size() - 3), "0\r\n") << "leaving in 16 colours clears it";

    // The setting is 0 again by now, so /SVGA brings the question back. Answering n must still end
    // the program with 0 and leave the setting as it was.
    auto declined = browser.Run({"/Q", "/SVGA"}, kQuit + "key n\n");
    EXPECT_EQ(declined.status, 0) << declined.err;
    EXPECT_EQ(browser.Config().substr(browser.Config().size() - 3), "0\r\n");
}

}  // namespace

// The About dialog: its texts, which buttons are stippled after each
// command, the presenting screen drawn again, "(Rev 1)", printing, the ways out.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "headless_fixture.h"
#include "features/AboutDialog.h"
#include "features/AboutTexts.h"
#include "gui/TextureTiles.h"

namespace sylvanto {
namespace {

using testing::StartHeadless;

// Walks each text to its null entry, so a line added or removed without changing the matching
// count constant fails here.
TEST(AboutTexts, FitTheirViewAndColumn) {
    struct Case {
        const char* const* lines;
        int count;
    } texts[] = {{PublisherText, kPublisherTextLines}, {WarrantyText, kWarrantyTextLines}};
    for (const Case& text : texts) {
        int count = 0;
        for (; text.lines[count] != nullptr; ++count)
            EXPECT_LE(std::strlen(text.lines[count]), 60u) << text.lines[count];  // the view's columns
        EXPECT_EQ(count, text.count);
    }
    // Centred on x 417, inside the dialog's right edge; the notices across it.
    for (const char* credit : {ProductLineName, ProgrammerCredit, ArtworkCredit})
        EXPECT_LE(std::strlen(credit), 36u) << credit;
    for (const char* notice : {RightsNotice, TrademarkNotice}) EXPECT_LE(std::strlen(notice), 63u) << notice;
}

// Runs the dialog in mode over a cleared screen, as the browser would.
void RunAbout(const std::string& dir, const std::string& script, int mode = 18) {
    // EXPECT_EXIT runs this in a child process, so the globals, environment and screen changed
    // here never reach the next test. Only the files written to dir survive for the checks.
    StartHeadless(dir, script, mode);
    ProgramDir = std::filesystem::path(testsupport::ProgramPath("sylvanto")).parent_path().string();
    // Building the tiles draws in the top-left corner of the screen, so the erase has to come
    // after it.
    BuildTextureTiles(mode);
    kit::Erase();
    setenv("MARBLEON_PRINTER", ("file:" + dir + "/printer.out").c_str(), 1);
    AboutDialog(2);
    // A death test fails if its statement simply returns, so the child ends itself with the code 0
    // that the tests expect.
    plat::Exit(0);
}

// An unreadable file records a failure but does not stop the test; the caller then goes on with an
// empty picture.
testsupport::Pgm Snap(const std::string& path) {
    testsupport::Pgm pgm;
    EXPECT_TRUE(testsupport::ReadPgm(path, pgm)) << path;
    return pgm;
}

constexpr int kButtonX[] = {84, 183, 282, 381, 480};

// A disabled button is dithered in the shadow colour over its face.
bool Stippled(const testsupport::Pgm& screen, int button) {
    // Samples 20 rows of 70 pixels inside the button, 1400 in all, so the limit of 200 asks for
    // shadow colour on more than one pixel in seven.
    int shadow = 0;
    for (int y = 372; y <= 391; ++y)
        for (int x = kButtonX[button] + 3; x <= kButtonX[button] + 72; ++x)
            shadow += screen.at(x, y) == kScheme16.ClrShadow;
    return shadow > 200;
}

// Gives one character per button from left to right: its letter when stippled, a dot when not.
// "A.P.." means that the first and third are disabled.
std::string StippledButtons(const testsupport::Pgm& screen) {
    std::string which;
    for (int b = 0; b < 5; ++b) which += Stippled(screen, b) ? "AMPWC"[b] : '.';
    return which;
}

// One run visits the opening art, the publisher text, the warranty and the art again, with a
// picture taken at each stop. Print is stippled along with A, since it is disabled while the art
// is on show.
TEST(AboutDialog, StipplesTheButtonOfTheContentOnShow) {
    const std::string dir = testsupport::MakeTempDir();
    const std::string s = dir + "/s";
    EXPECT_EXIT(RunAbout(dir, "snap " + s + "0.pgm\nkey m\nsnap " + s + "1.pgm\nkey alt+w\nsnap " + s +
                                  "2.pgm\nkey a\nsnap " + s + "3.pgm\nkey esc\n"),
                ::testing::ExitedWithCode(0), "");
    const testsupport::Pgm opened = Snap(s + "0.pgm"), publisher = Snap(s + "1.pgm"),
                           warranty = Snap(s + "2.pgm"), again = Snap(s + "3.pgm");
    EXPECT_EQ(StippledButtons(opened), "A.P..");
    EXPECT_EQ(StippledButtons(publisher), ".M...");
    EXPECT_EQ(StippledButtons(warranty), "...W.");
    EXPECT_EQ(StippledButtons(again), "A.P..");
    // Coming back to the art must restore the whole screen pixel for pixel, not just the button
    // states.
    EXPECT_TRUE(testing::SameArea(opened, again, 0, 0, 639, 479));
    // The text view covers the art but leaves the notices below it.
    EXPECT_FALSE(testing::SameArea(opened, publisher, 66, 83, 559, 307));
    EXPECT_TRUE(testing::SameArea(opened, publisher, 62, 315, 577, 360));
}

// Counts accent pixels in the box of 81 by 17 where the revision text appears; the tests expect
// none there while it is hidden.
int AccentPixels(const testsupport::Pgm& screen) {
    int count = 0;
    for (int y = 160; y <= 176; ++y)
        for (int x = 377; x <= 457; ++x) count += screen.at(x, y) == kScheme16.ClrAccent;
    return count;
}

// Presses the same spot twice, first over the art and then with the publisher text on show, where
// the press must bring up no revision. The snapshot between press and release is the one that
// catches the text.
TEST(AboutDialog, RevisionShowsWhileTheSmallPictureIsHeld) {
    const std::string dir = testsupport::MakeTempDir();
    const std::string d = dir + "/";
    EXPECT_EXIT(RunAbout(dir, "wait 1\nsnap " + d + "before.pgm\n"
                              "press left 150 250\nwait 1\nsnap " + d + "held.pgm\nrelease left\n"
                              "snap " + d + "released.pgm\n"
                              "key m\npress left 150 250\nwait 1\nsnap " + d + "text.pgm\nrelease left\n"
                              "key esc\n"),
                ::testing::ExitedWithCode(0), "");
    const testsupport::Pgm before = Snap(d + "before.pgm"), held = Snap(d + "held.pgm"),
                           released = Snap(d + "released.pgm"), text = Snap(d + "text.pgm");
    EXPECT_EQ(AccentPixels(before), 0);
    EXPECT_GT(AccentPixels(held), 40);
    // Letting the button go must put back everything that the revision text covered.
    EXPECT_TRUE(testing::SameArea(before, released, 0, 0, 639, 479));
    EXPECT_EQ(AccentPixels(text), 0);
}

// The first p arrives while the art is on show and must print nothing; the second, after w, prints
// the warranty. The snapshots on either side of the second one show whether printing disturbed the
// screen.
TEST(AboutDialog, PrintsTheTextOnShowAndStaysAsItWas) {
    const std::string dir = testsupport::MakeTempDir();
    const std::string d = dir + "/";
    EXPECT_EXIT(RunAbout(dir, "key p\nkey w\nsnap " + d + "shown.pgm\nkey p\nwait 5\nsnap " + d +
                                  "printed.pgm\nkey esc\n"),
                ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(testing::SameArea(Snap(d + "shown.pgm"), Snap(d + "printed.pgm"), 0, 0, 639, 479));
    const std::string output = testsupport::ReadFile(d + "printer.out");
    // The title line is expected to be 39 blanks between carriage returns. Comparing it with the
    // very start of the output also shows that nothing was printed ahead of the warranty.
    const std::string blankTitle = "\r" + std::string(39, ' ') + "\r\n\n";
    EXPECT_EQ(output.substr(0, blankTitle.size()), blankTitle);
    EXPECT_NE(output.find(std::string("LIMITED WARRANTY")), std::string::npos);
    EXPECT_EQ(output.find("MARBLEON PUBLISHING\r\n"), std::string::npos);  // P did nothing before
}

TEST(AboutDialog, ClosesByEscEnterContinueAndTheSecondaryButton) {
    // The dialog drops input that came before it opened: the first wait lets it
    // open; the last one keeps the script going while it closes.
    for (const char* way : {"key esc\n", "key enter\n", "key c\n", "key alt+c\n", "key m\nkey C\n",
                            "click right 300 200\n", "click left 500 380\n"}) {
        // Each way out gets its own directory and child process, so one that fails cannot affect
        // the next. The m and C pair closes from a text view and with a capital letter.
        const std::string dir = testsupport::MakeTempDir();
        EXPECT_EXIT(RunAbout(dir, std::string("wait 1\n") + way + "wait 1\n"), ::testing::ExitedWithCode(0), "") << way;
    }
}

TEST(AboutDialog, DrawsInTheSixteenAndTwoHundredFiftySixColourModes) {
    for (int mode : {18, 25}) {
        const std::string dir = testsupport::MakeTempDir();
        EXPECT_EXIT(RunAbout(dir, "snap " + dir + "/about.png\nsnap " + dir + "/about.pgm\nkey esc\n", mode),
                    ::testing::ExitedWithCode(0), "");
        // Colours are looked up through the mode's own scheme below, so the same two outline
        // points serve both modes.
        const testsupport::Pgm screen = Snap(dir + "/about.pgm");
        EXPECT_EQ(screen.at(60, 65), SchemeFor(mode).ClrText);       // outline
        EXPECT_EQ(screen.at(61, 66), SchemeFor(mode).ClrHighlight);  // raised bevel
        // Takes every third pixel of a 90 by 90 square, 900 samples, and counts those unlike its
        // corner. A plain fill would give 0, so more than 50 means that a picture was drawn.
        int pictureColours = 0;  // the small picture is drawn from its file
        for (int y = 210; y < 300; y += 3)
            for (int x = 120; x < 210; x += 3) pictureColours += screen.at(x, y) != screen.at(120, 210);
        EXPECT_GT(pictureColours, 50) << mode;
    }
}

}  // namespace
}  // namespace sylvanto

// The browser's screens as a user meets them: opening, first page, the
// video mode chosen, and the same screens with and without caches.
#include <gtest/gtest.h>

#include "screen_fixture.h"

namespace {

using screentest::Browser;
using screentest::kQuit;

// Each start must show its first page, end with status 0 and print nothing, and must leave a line
// holding just 0 in the configuration file.
TEST(Screen, StartsWithAndWithoutTheOpeningAndQuitsOnYes) {
    for (const char* quick : {"", "/Q"}) {
        Browser browser;
        std::vector<std::string> args;
        // The empty string stands for a start without switches and must not reach the program as
        // an argument.
        if (*quick) args.push_back(quick);
        // Without /Q the opening comes first, so the script lets 60 pass before the snapshot; with
        // /Q the page is taken at once.
        const std::string pastOpening = *quick ? "" : "wait 60\n";
        auto result = browser.Run(args, pastOpening + browser.Snap("first") + kQuit);
        EXPECT_EQ(result.status, 0) << quick << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(browser.Pgm("first").width, 640);
        EXPECT_NE(browser.Config().find("\r\n0\r\n"), std::string::npos) << quick;
    }
}

TEST(Screen, CachesDoNotChangeWhatIsShown) {
    struct Case {
        std::vector<std::string> args;
    } cases[] = {{{"/Q"}}, {{"/Q", "/NOXMEM"}}, {{"/Q", "/NOXMS"}}, {{"/Q", "/SVGA"}},
                 {{"/Q", "/SVGA", "/NOXMEM"}}, {{"/Q", "/SVGA", "/NOVID2PAGE"}}};
    // One picture per video mode, keyed by whether the run had /SVGA, so a run is only held
    // against runs of its own mode.
    std::map<bool, testsupport::Pgm> reference;
    for (const Case& c : cases) {
        Browser browser;
        // first page, a page change, back, and the screen after the quit box closed
        const std::string script = browser.Snap("a") + "key right\n" + browser.Snap("b") + "key left\n" +
                                   "key esc\nkey n\n" + browser.Snap("c") + "key esc\nkey y\nkey y\n";
        auto result = browser.Run(c.args, script);
        ASSERT_EQ(result.status, 0) << result.err;
        // Looks at the second argument only, so a case that wants SVGA must list it right after
        // /Q. The size test keeps the lone /Q from being indexed past its end.
        const bool svga = c.args.size() > 1 && c.args[1] == "/SVGA";
        testsupport::Pgm a = browser.Pgm("a"), b = browser.Pgm("b"), back = browser.Pgm("c");
        EXPECT_EQ(back.pixels, a.pixels) << "the page looks as it did before the box";
        EXPECT_NE(b.pixels, a.pixels);
        // The first case of each mode sets the reference and so compares equal to itself; the
        // cases after it, such as /NOXMEM, do the real comparing.
        if (!reference.count(svga)) reference[svga] = a;
        EXPECT_EQ(a.pixels, reference[svga].pixels) << c.args.back();
    }
}

TEST(Screen, VideoModeFollowsTheAdapter) {
    struct Case {
        std::vector<std::string> args;
        std::string chipset;
        bool colours256;
    } cases[] = {
        {{"/Q", "/SVGA"}, "1", true},
        {{"/Q", "/SVGA"}, "7", false},   // a detected chipset 7 is not trusted
        {{"/Q", "/SV7"}, "7", false},    // no such switch
        {{"/Q", "/SVGA"}, "0", false},
        {{"/Q", "/SVGA", "/V"}, "1", false},
        {{"/Q"}, "1", false},
    };
    for (const Case& c : cases) {
        Browser browser;
        browser.env["MARBLEON_CHIPSET"] = c.chipset;
        auto result = browser.Run(c.args, browser.Snap("page") + kQuit + (c.colours256 ? "key n\n" : ""));
        ASSERT_EQ(result.status, 0) << c.args.back() << c.chipset << result.err;
        // Sixteen colours give values from 0 to 15, so a larger value in the snapshot shows that
        // 256 colours were on.
        EXPECT_EQ(screentest::MaxValue(browser.Pgm("page")) > 15, c.colours256) << c.args.back() << " " << c.chipset;
    }
}

TEST(Screen, WithoutTheSvgaPictureTheDefaultIsDropped) {
    Browser browser;
    browser.UseData(testsupport::ReadFile((screentest::ShippedDir() / "SYLVANTO.DAT").string()));
    std::filesystem::remove(std::filesystem::path(browser.program).parent_path() / "main.syl");
    // The fourth line holds the stored default: 1 asks for 256 colours although the run has no
    // /SVGA. With main.syl gone, the page must stay within 16 colours and the line must end up as
    // 0.
    testsupport::WriteFile(browser.dir + "/config/marbleon/sylvanto/SYLVANTO.CFG", "/x\r\n/y\r\n/z\r\n1\r\n");
    auto result = browser.Run({"/Q"}, browser.Snap("page") + kQuit);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_LE(screentest::MaxValue(browser.Pgm("page")), 15);
    EXPECT_EQ(browser.Config().substr(browser.Config().size() - 3), "0\r\n");
}

TEST(Screen, FromAFloppyDrivePicturesShowWithoutFades) {
    // Both runs use the same script and differ only in MARBLEON_DRIVE. The snapshots compare the
    // pictures alone; how they appear over time is not measured.
    Browser hard, floppy;
    floppy.env["MARBLEON_DRIVE"] = "A";
    for (Browser* browser : {&hard, &floppy}) {
        auto result = browser->Run({}, browser->Snap("opening") + "wait 60\n" + browser->Snap("page") + kQuit);
        ASSERT_EQ(result.status, 0) << result.err;
    }
    EXPECT_EQ(floppy.Pgm("opening").pixels, hard.Pgm("opening").pixels);
    EXPECT_EQ(floppy.Pgm("page").pixels, hard.Pgm("page").pixels);
}

TEST(Screen, AKeyDuringTheOpeningIsTheFirstCommand) {
    Browser browser;
    // Esc ends the opening wait and then asks the quit question.
    auto result = browser.Run({}, "key esc\nkey y\n");
    EXPECT_EQ(result.status, 0) << result.err;
}

TEST(Screen, MissingMainPictureEndsWithItsMessage) {
    Browser browser;
    browser.UseData(testsupport::ReadFile((screentest::ShippedDir() / "SYLVANTO.DAT").string()));
    std::filesystem::remove(std::filesystem::path(browser.program).parent_path() / "mainvga.syl");
    auto result = browser.Run({"/Q"}, kQuit);
    // The missing picture still gives status 0, so only the text on standard output tells this end
    // from an orderly one.
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "Graphic file missing.\n");
}

}  // namespace

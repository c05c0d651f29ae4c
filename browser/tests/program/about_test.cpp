// The About dialog in the running browser: F9 over the page, its texts and
// printing, and the first run showing it before the help.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "screen_fixture.h"

namespace {

using screentest::Browser;

// Palette index of the dialog's outline in both modes.
constexpr int kOutline = 0;

bool AboutOnShow(const testsupport::Pgm& screen) {
    return screen.at(60, 65) == kOutline && screen.at(579, 414) == kOutline && screen.at(59, 65) != kOutline;
}

TEST(AboutProgram, F9ShowsItAndPrintsTheTextOnShow) {
    for (const char* chipset : {"1", "0"}) {  // 256 and 16 colours
        Browser browser;
        browser.env["MARBLEON_CHIPSET"] = chipset;
        browser.env["MARBLEON_PRINTER"] = "file:" + browser.dir + "/printer.out";
        const auto result = browser.Run({"/q"}, browser.Snap("page") + "key f9\n" + browser.Snap("about") +
                                                     "key m\nkey p\nwait 20\nkey w\nkey p\nwait 20\nkey esc\n" +
                                                     browser.Snap("back") + screentest::kQuit);
        EXPECT_EQ(result.status, 0) << result.err;
        const testsupport::Pgm page = browser.Pgm("page"), about = browser.Pgm("about"), back = browser.Pgm("back");
        EXPECT_TRUE(AboutOnShow(about)) << chipset;
        EXPECT_EQ(page.pixels, back.pixels) << chipset;  // the page screen put back
        const std::string printed = testsupport::ReadFile(browser.dir + "/printer.out");
        const size_t publisher = printed.find("MARBLEON PUBLISHING\r\n");
        const size_t warranty = printed.find("LIMITED WARRANTY\r\n");
        EXPECT_NE(publisher, std::string::npos) << chipset;
        EXPECT_NE(warranty, std::string::npos) << chipset;
        EXPECT_LT(publisher, warranty);
        EXPECT_EQ(printed.back(), '\f');
    }
}

TEST(AboutProgram, FirstRunShowsItBeforeTheHelp) {
    Browser browser;
    std::filesystem::remove(browser.dir + "/config/marbleon/sylvanto/SYLVANTO.CFG");  // no earlier run
    const auto result = browser.Run({}, "wait 90\nsnap " + browser.dir + "/about.pgm\nkey c\n" +
                                            browser.Snap("help") + "key esc\n" + screentest::kQuit + "key n\n");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(AboutOnShow(browser.Pgm("about")));
    EXPECT_FALSE(AboutOnShow(browser.Pgm("help")));
}

}  // namespace

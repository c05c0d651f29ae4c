// Printing from the running browser: the help to a file printer, and a
// missing printer answered with Retry and then Cancel.
#include <gtest/gtest.h>

#include <string>

#include "screen_fixture.h"

namespace {

using screentest::Browser;

TEST(PrintingProgram, HelpGoesToTheFilePrinter) {
    Browser browser;
    browser.env["MARBLEON_PRINTER"] = "file:" + browser.dir + "/printer.out";
    const auto result = browser.Run({"/q"}, "key f1\nkey p\nwait 20\nkey esc\n" + screentest::kQuit);
    EXPECT_EQ(result.status, 0) << result.err;
    const std::string printed = testsupport::ReadFile(browser.dir + "/printer.out");
    const std::string title = "\r" + std::string(27, ' ') + "Marbleon's Sylvanto Help\r\n\n";
    EXPECT_EQ(printed.substr(0, title.size()), title);
    EXPECT_NE(printed.find("\r\n         Sylvanto is a reference"), std::string::npos);
    EXPECT_EQ(printed.back(), '\f');
}

TEST(PrintingProgram, MissingPrinterAsksAndCancelEndsQuietly) {
    Browser browser;
    browser.env["MARBLEON_PRINTER"] = "none";
    const auto result = browser.Run({"/q"}, "key f1\n" + browser.Snap("help") + "key p\n" +
                                                browser.Snap("asking") + "key r\n" + browser.Snap("again") +
                                                "key c\n" + browser.Snap("cancelled") + "key esc\n" +
                                                screentest::kQuit);
    EXPECT_EQ(result.status, 0) << result.err;
    const testsupport::Pgm help = browser.Pgm("help"), asking = browser.Pgm("asking"),
                           again = browser.Pgm("again"), cancelled = browser.Pgm("cancelled");
    EXPECT_NE(help.pixels, asking.pixels);
    EXPECT_EQ(asking.pixels, again.pixels);     // Retry failed and asked again
    EXPECT_EQ(help.pixels, cancelled.pixels);   // no box, no message left behind
}

}  // namespace

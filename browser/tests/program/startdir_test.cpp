// Names the user gives on starting the browser (snapshot paths, a printer
// file) stay relative to where it was started, although the browser works
// in its own directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "screen_fixture.h"

namespace {

TEST(StartDirectory, RelativeSnapshotAndPrinterPathsLandWhereTheProgramWasStarted) {
    screentest::Browser browser;
    const std::string started = testsupport::MakeTempDir();
    testsupport::RunOptions options;
    options.args = {"/Q"};
    options.env = browser.env;
    options.env["MARBLEON_PRINTER"] = "file:printout.txt";
    options.workDir = started;
    options.script = "wait 1\nsnap page.pgm\nkey f1\nkey p\nwait 40\nkey esc\n" + screentest::kQuit;
    auto result = testsupport::Run("sylvanto", options);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(std::filesystem::exists(started + "/page.pgm"));
    EXPECT_NE(testsupport::ReadFile(started + "/printout.txt").find("Marbleon's Sylvanto Help"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(screentest::ShippedDir() / "page.pgm"));
}

}  // namespace

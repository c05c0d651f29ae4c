// Libraries opened at their first use that cannot be opened (each stands
// here as an empty file first on the library path): the run says so once
// and goes on without them, or, for the terminal, ends in one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "RunProgram.h"
#include "TerminalRun.h"

namespace {

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// A directory holding an empty file under each name, for LD_LIBRARY_PATH.
std::string BrokenLibraries(std::initializer_list<const char*> sonames) {
    const std::string dir = testsupport::MakeTempDir();
    for (const char* soname : sonames) testsupport::WriteFile(dir + "/" + soname, "");
    return dir;
}

TEST(MissingLibraries, SettingsAndSnapshotsAreSaidOnceAndTheRunGoesOn) {
    const std::string config = testsupport::MakeTempDir();
    std::filesystem::create_directory(config + "/marbleon");
    testsupport::WriteFile(config + "/marbleon/settings.ini", "mouse = none\nwheel = off\n");
    const std::string dir = testsupport::MakeTempDir();
    testsupport::RunOptions options;
    options.workDir = dir;
    options.env = {{"XDG_CONFIG_HOME", config},
                   {"LD_LIBRARY_PATH", BrokenLibraries({"libinih.so.1", "libpng16.so.16"})}};
    options.script = "snap one.png\nwait 1\nsnap two.png\n";
    const auto result = testsupport::Run("tallix", options);
    EXPECT_EQ(result.status, 3) << result.err;  // the script ran to its end
    EXPECT_EQ(Count(result.err, "tallix: the settings file cannot be read: "), 1u) << result.err;
    EXPECT_EQ(Count(result.err, "tallix: PNG files cannot be read or written: "), 1u) << result.err;
    EXPECT_NE(result.err.find("libpng16.so.16"), std::string::npos) << result.err;
    EXPECT_EQ(Count(result.err, "cannot write "), 2u) << result.err;  // each snapshot fails, said as usual
    const auto names = testsupport::ListDir(dir);
    EXPECT_EQ(std::count(names.begin(), names.end(), "one.png"), 0);
}

TEST(MissingLibraries, WithoutNcursesTheTextScreenSaysWhyInOneLineAndEnds) {
    testsupport::TerminalRunOptions options;
    options.env = {{"LD_LIBRARY_PATH", BrokenLibraries({"libncursesw.so.6"})}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
    options.steps = {{" "}};
    const auto run = testsupport::RunInTerminal("pagevu", options);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("cannot use this terminal: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("libncursesw.so.6"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("\x1b[?1049h"), std::string::npos) << "the terminal was taken over";
}

}  // namespace

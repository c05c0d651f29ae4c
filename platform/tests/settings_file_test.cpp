#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "dos_test_support.h"
#include "settings/Settings.h"

namespace {

using dostest::ScopedEnv;
using dostest::TempDir;
namespace fs = std::filesystem;
namespace settings = plat::settings;

// A settings file in a fresh XDG_CONFIG_HOME, read afresh.
class SettingsFileTest : public ::testing::Test {
  protected:
    void Write(const std::string& text) {
        fs::create_directories(tmp / "marbleon");
        dostest::WriteAll(settings::FilePath(), text);
        settings::detail::Forget();
    }
    void TearDown() override { settings::detail::Forget(); }

    TempDir tmp;
    ScopedEnv xdg{"XDG_CONFIG_HOME", tmp.path()};
    ScopedEnv fullscreen{"MARBLEON_FULLSCREEN", std::nullopt};
    ScopedEnv scaling{"MARBLEON_SCALING", std::nullopt};
    ScopedEnv printer{"MARBLEON_PRINTER", std::nullopt};
    ScopedEnv wheel{"MARBLEON_WHEEL", std::nullopt};
    ScopedEnv backend{"MARBLEON_BACKEND", std::nullopt};
    ScopedEnv mouse{"MARBLEON_MOUSE", std::nullopt};
    ScopedEnv paper{"MARBLEON_PAPER", std::nullopt};
    ScopedEnv graphics{"MARBLEON_TERMINAL_GRAPHICS", std::nullopt};
};

TEST_F(SettingsFileTest, ReadsKeysAndReportsEachBadLineOnce) {
    struct Case {
        std::string text;
        std::map<std::string, std::string> values;
        std::vector<std::string> warnings;  // each one line of standard error, in order
    } cases[] = {
        {"fullscreen = yes\nscaling=fit\n[window]\nwheel = off\n; a comment\n# another\nprinter = file:/tmp/p out\n",
         {{"fullscreen", "yes"}, {"scaling", "fit"}, {"wheel", "off"}, {"printer", "file:/tmp/p out"}},
         {}},
        // A bad value keeps the default, even over an earlier good line.
        {"scaling = fit\nscaling = huge\n", {{"scaling", ""}}, {":2: scaling must be integer or fit; using the default"}},
        {"colour = red\nfullscreen = yes\n", {{"fullscreen", "yes"}}, {":1: unknown setting \"colour\"; using the default"}},
        // Lines that are no "key = value" are each reported, and the lines after them still count.
        {"full screen please\nscaling = fit\n[window\nwheel = off\n",
         {{"scaling", "fit"}, {"wheel", "off"}},
         {":1: not a \"key = value\" line", ":3: not a \"key = value\" line"}},
        // A bad value after such a line: told once, and after the line before it.
        {"full screen please\nwheel = sideways\n",
         {{"wheel", ""}},
         {":1: not a \"key = value\" line", ":2: wheel must be arrows or off"}},
        // Keys indented under a section are keys, not more of the value above them.
        {"[window]\n  fullscreen = yes\n  scaling = fit\n", {{"fullscreen", "yes"}, {"scaling", "fit"}}, {}},
        // Every key with a fixed set of values tells a value outside it.
        {"printer = lpr\nbackend = bogus\nmouse = off\npaper = A5\nterminal_graphics = sixels\nprinter = pdf:\n",
         {{"printer", ""}, {"backend", ""}, {"mouse", ""}, {"paper", ""}, {"terminal_graphics", ""}},
         {":1: printer must be lp, none, file:PATH or pdf:PATH", ":2: backend must be sdl, terminal or headless",
          ":3: mouse must be none", ":4: paper must be a4 or letter",
          ":5: terminal_graphics must be sixel, kitty, iterm or symbols",
          ":6: printer must be lp, none, file:PATH or pdf:PATH"}},
        // A line too long to read whole is not read in part.
        {"printer = file:/tmp/" + std::string(200, 'p') + "\nscaling = fit\n",
         {{"printer", ""}, {"scaling", "fit"}},
         {":1: longer than 199 characters"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Write(c.text);
        ::testing::internal::CaptureStderr();
        for (const auto& [key, value] : c.values) EXPECT_EQ(settings::Value(key), value) << key;
        settings::Value("paper");  // the file is read once: no second round of warnings
        std::istringstream err(::testing::internal::GetCapturedStderr());
        std::vector<std::string> lines;
        for (std::string line; std::getline(err, line);) lines.push_back(line);
        ASSERT_EQ(lines.size(), c.warnings.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_NE(lines[i].find(settings::FilePath() + c.warnings[i]), std::string::npos) << lines[i];
        }
    }
}

// A FIFO in the file's place is not waited on: it sets nothing.
TEST_F(SettingsFileTest, AFifoInTheFilesPlaceIsNotWaitedOn) {
    fs::create_directories(tmp / "marbleon");
    ASSERT_EQ(mkfifo(settings::FilePath().c_str(), 0666), 0);
    settings::detail::Forget();
    alarm(10);  // a wait would end the test run here
    EXPECT_EQ(settings::Value("scaling"), "");
    alarm(0);
}

TEST_F(SettingsFileTest, EnvironmentOverridesTheFileUnlessEmpty) {
    Write("printer = none\nscaling = fit\n");
    ScopedEnv printerEnv("MARBLEON_PRINTER", "file:/tmp/out");
    ScopedEnv scalingEnv("MARBLEON_SCALING", "");
    EXPECT_EQ(settings::Value("printer"), "file:/tmp/out");
    EXPECT_EQ(settings::Value("scaling"), "fit");
}

TEST_F(SettingsFileTest, FirstRunWritesACommentedDefaultOnce) {
    settings::WriteDefaultFile();
    const std::string written = dostest::ReadAll(settings::FilePath());
    EXPECT_EQ(written, settings::DefaultFileText());
    for (const settings::Key& key : settings::Keys()) {
        EXPECT_NE(written.find(std::string("\n# ") + key.name + " = "), std::string::npos) << key.name;
    }
    // Everything in it is commented out: it sets nothing and warns of nothing.
    settings::detail::Forget();
    ::testing::internal::CaptureStderr();
    for (const settings::Key& key : settings::Keys()) EXPECT_EQ(settings::Value(key.name), "") << key.name;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    // Each key's example, uncommented, is a good line.
    std::string uncommented;
    for (const settings::Key& key : settings::Keys()) {
        const std::string choices = key.choices;
        uncommented += std::string(key.name) + " = " + choices.substr(0, choices.find(',')) + "\n";
    }
    Write(uncommented);
    ::testing::internal::CaptureStderr();
    settings::Value("wheel");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    Write("fullscreen = yes\n");
    settings::WriteDefaultFile();
    EXPECT_EQ(dostest::ReadAll(settings::FilePath()), "fullscreen = yes\n");
}

TEST_F(SettingsFileTest, UnwritablePlaceWritesNothing) {
    ScopedEnv nowhere("XDG_CONFIG_HOME", "/proc/no-such-place");
    settings::WriteDefaultFile();
    EXPECT_FALSE(fs::exists("/proc/no-such-place/marbleon/settings.ini"));
    settings::detail::Forget();
    EXPECT_EQ(settings::Value("scaling"), "");
}

}  // namespace

// SYLVANTO.CFG: the read rules over the file's text, its format, and the
// first run and rewrite on disk.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "RunProgram.h"
#include "core/Config.h"
#include "core/State.h"

namespace sylvanto {
namespace {

const std::string kProgram = "/opt/Sylvanto";
const std::string kConfigDir = "/home/u/.config/marbleon/sylvanto";

TEST(ConfigRules, ReadingTheLines) {
    struct Case {
        const char* name;
        std::string text;
        char drive;
        ConfigValues expected;
    } cases[] = {
        {"empty file keeps the defaults", "", 'C', {kProgram, kConfigDir, kConfigDir, false}},
        {"four lines, path 1 always the program's", "/old/place\r\n/data/Two\r\n/data/three\r\n1\r\n", 'C',
         {kProgram, "/data/Two", "/data/three", true}},
        {"line feeds alone serve too", "/x\n/y\n/z\n1\n", 'C', {kProgram, "/y", "/z", true}},
        {"line 4 above 1 counts as 1", "/a\n/b\n/c\n5\n", 'C', {kProgram, "/b", "/c", true}},
        {"line 4 below 0 counts as 0", "/a\n/b\n/c\n-2\n", 'C', {kProgram, "/b", "/c", false}},
        {"line 4 not a number reads 0", "/a\n/b\n/c\nx\n", 'C', {kProgram, "/b", "/c", false}},
        {"three lines leave the default", "/a\n/b\n/c\n", 'C', {kProgram, "/b", "/c", false}},
        {"a truncated file keeps the rest", "/a\r\n/b", 'C', {kProgram, "/b", kConfigDir, false}},
        {"a floppy path is dropped off the floppy", "C:\\X\r\na:\\data\r\nd:\\apps\r\n0\r\n", 'C',
         {kProgram, kProgram, "D:\\APPS", false}},
        {"a floppy path survives on its own drive", "C:\\X\r\na:\\data\r\nb:\\data\r\n0\r\n", 'A',
         {kProgram, "A:\\DATA", kProgram, false}},
        {"an empty path counts as below C", "/a\r\n\r\n/c\r\n0\r\n", 'C', {kProgram, kProgram, "/c", false}},
        {"a byte from 80h counts as below C", "/a\r\n\xc9t\xe9\r\n/c\r\n1\r\n", 'C', {kProgram, kProgram, "/c", true}},
        {"255 characters or more split into the next line", "/" + std::string(299, 'x') + "\n/b\n/c\n1\n", 'C',
         {kProgram, std::string(45, 'x'), "/b", false}},
    };
    for (const Case& c : cases) {
        ConfigValues values = DefaultConfig(kProgram, kConfigDir);
        ApplyConfigText(c.text, kProgram, c.drive, values);
        EXPECT_EQ(values, c.expected) << c.name;
    }
}

TEST(ConfigRules, WrittenAsFourCrLfLines) {
    EXPECT_EQ(FormatConfig({"/opt/Sylvanto/", "a:\\data\\", "/home/Me", true}),
              "/opt/Sylvanto\r\nA:\\DATA\r\n/home/Me\r\n1\r\n");
    EXPECT_EQ(FormatConfig({"", "/", "/c", false}), "\r\n/\r\n/c\r\n0\r\n");
}

class ConfigFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        home_ = testsupport::MakeTempDir();
        setenv("XDG_CONFIG_HOME", home_.c_str(), 1);
    }
    void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }
    std::string Dir() const { return home_ + "/marbleon/sylvanto"; }
    std::string home_;
};

TEST_F(ConfigFileTest, FirstRunCreatesTheFileAndLaterRunsReadIt) {
    ReadConfig("/srv/Herbs");
    EXPECT_TRUE(FirstRun);
    EXPECT_EQ(ProgramDir, "/srv/Herbs");
    EXPECT_EQ(testsupport::ReadFile(Dir() + "/SYLVANTO.CFG"), "/srv/Herbs\r\n" + Dir() + "\r\n" + Dir() + "\r\n0\r\n");

    testsupport::WriteFile(Dir() + "/SYLVANTO.CFG", "/elsewhere\r\n/keep/Two\r\n/keep/three\r\n1\r\n");
    ReadConfig("/srv/Herbs");
    EXPECT_FALSE(FirstRun);
    EXPECT_TRUE(SvgaDefault);
    EXPECT_EQ(SavedPath2, "/keep/Two");

    SvgaDefault = false;
    WriteConfig();
    EXPECT_EQ(testsupport::ReadFile(Dir() + "/SYLVANTO.CFG"), "/srv/Herbs\r\n/keep/Two\r\n/keep/three\r\n0\r\n");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(Dir())) ++files;
    EXPECT_EQ(files, 1) << "no half-written copy is left beside the file";
}

// Replacing the file goes through a new inode, so an unchanged inode shows it was not rewritten.
TEST_F(ConfigFileTest, AFileThatAlreadyHoldsTheLinesIsLeftAlone) {
    ReadConfig("/srv/Herbs");
    const auto inode = [&] {
        struct stat info {};
        EXPECT_EQ(stat((Dir() + "/SYLVANTO.CFG").c_str(), &info), 0);
        return info.st_ino;
    };
    const ino_t first = inode();
    WriteConfig();
    EXPECT_EQ(inode(), first);
    SvgaDefault = true;
    WriteConfig();
    EXPECT_NE(inode(), first);
    EXPECT_EQ(testsupport::ReadFile(Dir() + "/SYLVANTO.CFG"), "/srv/Herbs\r\n" + Dir() + "\r\n" + Dir() + "\r\n1\r\n");
}

TEST_F(ConfigFileTest, UnwritablePlaceLeavesNothingBehind) {
    testsupport::WriteFile(home_ + "/marbleon", "a file where the directory should be");
    ReadConfig("/srv/Herbs");
    EXPECT_TRUE(FirstRun);
    EXPECT_FALSE(FileExists(Dir() + "/SYLVANTO.CFG"));
    EXPECT_EQ(SavedPath2, Dir());
}

}  // namespace
}  // namespace sylvanto

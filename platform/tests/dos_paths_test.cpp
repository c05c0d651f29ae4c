/*
 * Checks how DOS-style names find their files on a case-sensitive file system, and where the
 * program looks for its directory, its settings and its drive. The fixture builds a small tree
 * with mixed-case names, and the tests ask for it with other cases and with backslashes, then
 * compare the resolved name or what is on disk. Making, renaming and removing are tested through
 * the same matching. The place tests need no tree; most of them set environment variables for one
 * scope and read the answer.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "dos/Testing.h"
#include "dos_test_support.h"
#include "platform/Dos.h"

namespace {

using dostest::ScopedEnv;
using dostest::TempDir;
namespace fs = std::filesystem;

class DosPathsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(tmp / "Data/Pictures");
        dostest::WriteAll(tmp / "Data/Pictures/Main.SYL", "x");
        // Two names that differ only in case make a look-up ambiguous, which the exact-match and
        // byte-order rules have to settle.
        fs::create_directories(tmp / "dup");
        fs::create_directories(tmp / "DUP");
    }
    TempDir tmp;
};

TEST_F(DosPathsTest, ResolvesNamesWithoutRegardToCase) {
    const std::string t = tmp.path();
    struct Case {
        std::string name, expected;
    } cases[] = {
        {t + "/data/pictures/main.syl", t + "/Data/Pictures/Main.SYL"},
        {t + "\\DATA\\PICTURES\\MAIN.SYL", t + "/Data/Pictures/Main.SYL"},
        {t + "/Data/Pictures/Main.SYL", t + "/Data/Pictures/Main.SYL"},
        {t + "//data\\\\pictures", t + "/Data/Pictures"},
        {t + "/data\\", t + "/Data/"},
        // A missing component ends the matching; the rest stays as given.
        {t + "/DATA/missing/main.syl", t + "/Data/missing/main.syl"},
        {t + "/data/NEW.CFG", t + "/Data/NEW.CFG"},
        // An exact match wins; otherwise the first match in byte order.
        {t + "/dup", t + "/dup"},
        {t + "/Dup", t + "/DUP"},
        {"", ""},
        {"\\", "/"},
    };
    // For "/Dup" neither entry matches exactly, and DUP wins because 'D' (0x44) sorts before 'd'
    // (0x64). Runs of separators shrink to one slash, while a trailing one is kept.
    for (const Case& c : cases) EXPECT_EQ(dos::ResolvePath(c.name), c.expected) << c.name;
}

TEST_F(DosPathsTest, RelativeNamesStartAtTheWorkingDirectory) {
    const fs::path before = fs::current_path();
    ASSERT_TRUE(dos::ChangeDir(tmp.path() + "\\DATA"));
    // A relative name stays relative: only its case and its separators change, and a leading ".."
    // is passed through.
    EXPECT_EQ(dos::ResolvePath("PICTURES\\main.syl"), "Pictures/Main.SYL");
    EXPECT_EQ(dos::ResolvePath("..\\dup"), "../dup");
    EXPECT_TRUE(dos::FileExists("pictures/MAIN.SYL"));
    // The working directory belongs to the whole process, so it must be left before the fixture
    // removes the tree.
    fs::current_path(before);
    EXPECT_FALSE(dos::ChangeDir(tmp / "nowhere"));
}

// Listings of directories are kept between look-ups; a change to a
// directory whose listing is kept must show at once.
TEST_F(DosPathsTest, LookUpSeesEntriesAddedAndRemovedSinceTheLastOne) {
    dos::testing::SetListingsSettleAfter(0);  // every listing is kept
    const fs::path dir = tmp / "Data/Pictures";
    const std::string asked = (dir / "BANNER.PCX").string();
    // With no match the name comes back as asked. This first look-up also gets the listing kept,
    // so the later ones would give old answers if changes went unnoticed.
    EXPECT_EQ(dos::ResolvePath(asked), asked);

    dostest::WriteAll(dir / "banner.pcx", "x");
    EXPECT_EQ(dos::ResolvePath(asked), (dir / "banner.pcx").string());
    dostest::WriteAll(dir / "Banner.pcx", "x");  // comes first in byte order
    EXPECT_EQ(dos::ResolvePath(asked), (dir / "Banner.pcx").string());

    fs::remove(dir / "Banner.pcx");
    EXPECT_EQ(dos::ResolvePath(asked), (dir / "banner.pcx").string());
    // The setting outlives this test, so the zero must not stay for the next ones.
    dos::testing::SetListingsSettleAfter(2);
}

TEST_F(DosPathsTest, MakeDirCreatesParentsAndReusesExistingOnes) {
    EXPECT_TRUE(dos::MakeDir(tmp / "MARBLEON\\SYLVANTO"));
    EXPECT_TRUE(fs::is_directory(tmp / "MARBLEON/SYLVANTO"));
    EXPECT_TRUE(dos::MakeDir(tmp / "marbleon\\sylvanto"));  // already there
    // The second call found the upper-case directories and used them; a lower-case twin would mean
    // the match was skipped.
    EXPECT_FALSE(fs::exists(tmp / "marbleon"));

    EXPECT_TRUE(dos::MakeDir(tmp / "DATA/New"));
    EXPECT_TRUE(fs::is_directory(tmp / "Data/New"));

    EXPECT_FALSE(dos::MakeDir(tmp / "Data/Pictures/Main.SYL"));  // a file
    EXPECT_FALSE(dos::MakeDir(tmp / "Data/Pictures/Main.SYL/sub"));
}

TEST_F(DosPathsTest, RenameReplacesAndRemoveDeletes) {
    dostest::WriteAll(tmp / "new.tmp", "fresh");
    // Both names are matched without case: NEW.TMP finds new.tmp, and the target keeps its
    // spelling Main.SYL while its content is replaced.
    EXPECT_TRUE(dos::RenameFile(tmp / "NEW.TMP", tmp / "data\\pictures\\MAIN.SYL"));
    EXPECT_EQ(dostest::ReadAll(tmp / "Data/Pictures/Main.SYL"), "fresh");
    EXPECT_FALSE(fs::exists(tmp / "new.tmp"));
    EXPECT_FALSE(dos::RenameFile(tmp / "new.tmp", tmp / "other"));

    EXPECT_TRUE(dos::RemoveFile(tmp / "DATA/PICTURES/main.syl"));
    EXPECT_FALSE(dos::FileExists(tmp / "Data/Pictures/Main.SYL"));
    EXPECT_FALSE(dos::RemoveFile(tmp / "Data/Pictures/Main.SYL"));
}

TEST(DosPlacesTest, ProgramDirHoldsTheRunningProgram) {
    const std::string dir = dos::ProgramDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_NE(dir.back(), '/');
    // Compares the files themselves, not their paths, so a link on the way to the program does no
    // harm.
    EXPECT_TRUE(fs::equivalent(dir + "/" + program_invocation_short_name, "/proc/self/exe"));
}

TEST(DosPlacesTest, ConfigDirFollowsXdgThenHome) {
    ScopedEnv home("HOME", "/home/ann");
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(dos::ConfigDir(), "/cfg/marbleon/sylvanto");
    }
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
        EXPECT_EQ(dos::ConfigDir(), "/home/ann/.config/marbleon/sylvanto");
    }
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", "relative/cfg");  // not absolute: ignored
        EXPECT_EQ(dos::ConfigDir(), "/home/ann/.config/marbleon/sylvanto");
    }
}

TEST(DosPlacesTest, CurrentDriveIsAFloppyOnlyWhenNamed) {
    struct Case {
        std::optional<std::string> setting;
        char drive;
    } cases[] = {{"A", 'A'}, {"b", 'B'}, {"C", 'C'}, {"D", 'C'},
                 {"AB", 'C'}, {"", 'C'}, {std::nullopt, 'C'}};
    for (const Case& c : cases) {
        // Set afresh in each pass; nullopt removes the variable. Only a lone A or B in either case
        // names a floppy, so "AB" and "D" both give C.
        ScopedEnv drive("MARBLEON_DRIVE", c.setting);
        EXPECT_EQ(dos::CurrentDrive(), c.drive) << c.setting.value_or("(unset)");
    }
}

}  // namespace

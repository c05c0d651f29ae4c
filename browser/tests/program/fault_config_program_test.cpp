// SYLVANTO.CFG written at the orderly end: onto a full disk the
// critical-error dialog asks Retry or Cancel, and Cancel leaves the old
// file whole with nothing beside it; a read-only file and whatever is
// planted beside it are left alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "RunProgram.h"

namespace {

const std::string kData =
    "$DOC\r\nSBIB\r\n1\r\n$EOC\r\n$market\r\nGeneral\r\n$EOC\r\n"
    "$issue\r\nAloe\r\nLeaf\r\n.\r\n.\r\n0\r\n.\r\n.\r\n.\r\n0\r\n$EOC\r\n";
const std::string kOldConfig = "/old\r\n/kept/two\r\n/kept/three\r\n0\r\n";

class ConfigAtTheEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        dir_ = testsupport::MakeTempDir();
        home_ = testsupport::MakeTempDir();
        const fs::path shipped = fs::path(testsupport::ProgramPath("sylvanto")).parent_path();
        fs::copy_file(shipped / "sylvanto", dir_ + "/sylvanto");
        fs::copy_file(shipped / "mainvga.syl", dir_ + "/mainvga.syl");
        testsupport::WriteFile(dir_ + "/SYLVANTO.DAT", kData);
        fs::create_directories(ConfigDir());
        testsupport::WriteFile(ConfigFile(), kOldConfig);
    }
    std::string ConfigDir() const { return home_ + "/marbleon/sylvanto"; }
    std::string ConfigFile() const { return ConfigDir() + "/SYLVANTO.CFG"; }
    std::vector<std::string> ConfigDirFiles() const { return testsupport::ListDir(ConfigDir()); }
    // Quits through Esc and Yes, then the dialog keys; on a full disk every
    // write to a file fails (a file size limit of 0, its signal ignored).
    testsupport::RunResult Quit(const std::string& dialogKeys, bool fullDisk = false) const {
        testsupport::RunOptions options;
        options.executable = dir_ + "/sylvanto";
        options.args = {"/q"};
        if (fullDisk) {
            options.executable = "/bin/sh";
            options.args = {"-c", "trap '' XFSZ; ulimit -f 0; exec \"$0\" /q", dir_ + "/sylvanto"};
        }
        options.script = "key esc\nkey y\n" + dialogKeys;
        options.env = {{"XDG_CONFIG_HOME", home_}};
        return testsupport::Run("sylvanto", options);
    }
    std::string dir_, home_;
};

TEST_F(ConfigAtTheEnd, OnAFullDiskRetryAsksAgain) {
    testsupport::RunResult run = Quit("key r\n", true);
    EXPECT_EQ(run.status, 3) << "the dialog came back after Retry and waited: " << run.err;
}

TEST_F(ConfigAtTheEnd, OnAFullDiskCancelKeepsTheOldFileWhole) {
    testsupport::RunResult run = Quit("key r\nkey c\n", true);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(testsupport::ReadFile(ConfigFile()), kOldConfig);
    EXPECT_EQ(ConfigDirFiles(), std::vector<std::string>{"SYLVANTO.CFG"}) << "nothing is left beside the file";
}

TEST_F(ConfigAtTheEnd, AFileWithoutWriteBitIsLeftAlone) {
    chmod(ConfigFile().c_str(), 0444);
    testsupport::RunResult run = Quit("");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(testsupport::ReadFile(ConfigFile()), kOldConfig);
    struct stat info;
    ASSERT_EQ(stat(ConfigFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0444u);
    EXPECT_EQ(ConfigDirFiles(), std::vector<std::string>{"SYLVANTO.CFG"});
}

TEST_F(ConfigAtTheEnd, AFifoInItsPlaceIsNeitherReadNorReplaced) {
    std::filesystem::remove(ConfigFile());
    ASSERT_EQ(mkfifo(ConfigFile().c_str(), 0666), 0);
    testsupport::RunResult run = Quit("");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::is_fifo(ConfigFile()));
    EXPECT_EQ(ConfigDirFiles(), std::vector<std::string>{"SYLVANTO.CFG"});
}

// Symlinks where the temporary might go are never followed; temporaries a
// killed run left are removed, a file of the user's own name is not.
TEST_F(ConfigAtTheEnd, NothingPlantedBesideTheFileIsWrittenThrough) {
    const std::string victim = home_ + "/victim.txt";
    testsupport::WriteFile(victim, "precious");
    std::filesystem::create_symlink(victim, ConfigDir() + "/SYLVANTO.CFG.new");
    std::filesystem::create_symlink(victim, ConfigDir() + "/SYLVANTO.CFG.new-Ab12Cd");
    testsupport::WriteFile(ConfigDir() + "/SYLVANTO.CFG.new-killed", "half");
    std::filesystem::last_write_time(ConfigDir() + "/SYLVANTO.CFG.new-killed",
                                     std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2));
    testsupport::RunResult run = Quit("");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(testsupport::ReadFile(victim), "precious");
    const std::string real = std::filesystem::canonical(dir_).string();
    EXPECT_EQ(testsupport::ReadFile(ConfigFile()), real + "\r\n/kept/two\r\n/kept/three\r\n0\r\n");
    EXPECT_EQ(ConfigDirFiles(), (std::vector<std::string>{"SYLVANTO.CFG", "SYLVANTO.CFG.new"}));
}

}  // namespace

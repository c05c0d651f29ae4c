// SYLVANTO.CFG written at the orderly end onto a full disk: the
// critical-error dialog asks Retry or Cancel, and Cancel leaves the old
// file whole with nothing beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RunProgram.h"

namespace {

const std::string kData =
    "$DOC\r\nSBIB\r\n1\r\n$EOC\r\n$market\r\nGeneral\r\n$EOC\r\n"
    "$issue\r\nAloe\r\nLeaf\r\n.\r\n.\r\n0\r\n.\r\n.\r\n.\r\n0\r\n$EOC\r\n";
const std::string kOldConfig = "/old\r\n/kept/two\r\n/kept/three\r\n0\r\n";

class ConfigOnFullDisk : public ::testing::Test {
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
        testsupport::WriteFile(ConfigDir() + "/SYLVANTO.CFG", kOldConfig);
        // The new copy is written first: here it lands on a full device.
        fs::create_symlink("/dev/full", ConfigDir() + "/SYLVANTO.CFG.new");
    }
    std::string ConfigDir() const { return home_ + "/marbleon/sylvanto"; }
    testsupport::RunResult Quit(const std::string& dialogKeys) const {
        testsupport::RunOptions options;
        options.executable = dir_ + "/sylvanto";
        options.args = {"/q"};
        options.script = "key esc\nkey y\n" + dialogKeys;
        options.env = {{"XDG_CONFIG_HOME", home_}};
        return testsupport::Run("sylvanto", options);
    }
    std::string dir_, home_;
};

TEST_F(ConfigOnFullDisk, RetryAsksAgain) {
    testsupport::RunResult run = Quit("key r\n");
    EXPECT_EQ(run.status, 3) << "the dialog came back after Retry and waited: " << run.err;
}

TEST_F(ConfigOnFullDisk, CancelKeepsTheOldFileWhole) {
    testsupport::RunResult run = Quit("key r\nkey c\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(testsupport::ReadFile(ConfigDir() + "/SYLVANTO.CFG"), kOldConfig);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(ConfigDir())) ++files;
    EXPECT_EQ(files, 1) << "nothing is left beside the file";
}

}  // namespace

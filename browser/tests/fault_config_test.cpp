// SYLVANTO.CFG when its write fails: the critical-error hook is asked, and
// Cancel leaves the previous file whole with no copy beside it.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../../platform/src/dos/Testing.h"
#include "RunProgram.h"
#include "core/Config.h"
#include "core/State.h"
#include "platform/Dos.h"

namespace sylvanto {
namespace {

// Three paths and a final flag, each ended by CR LF. SetUp picks values that differ on all four
// lines, so a partly written file cannot pass for the old one.
constexpr const char* kOldFile = "/old\r\n/keep/two\r\n/keep/three\r\n1\r\n";

// Each test gets its own configuration directory and a known old file, then calls WriteConfig and
// looks at the file, the directory listing and the errors noted in seen_.
class ConfigWriteFault : public ::testing::Test {
  protected:
    void SetUp() override {
        home_ = testsupport::MakeTempDir();
        // Points the configuration path at the temporary directory, so that the user's own file is
        // not touched.
        setenv("XDG_CONFIG_HOME", home_.c_str(), 1);
        std::filesystem::create_directories(Dir());
        testsupport::WriteFile(Path(), kOldFile);
        ProgramDir = "/srv/Herbs";
        SavedPath2 = "/new/two";
        SavedPath3 = "/new/three";
        SvgaDefault = false;
    }
    void TearDown() override {
        dos::testing::FailNextWrites(0, 0);
        // The handler holds a pointer to this fixture and must be gone before the fixture is.
        dos::SetCriticalErrorHandler(nullptr);
        unsetenv("XDG_CONFIG_HOME");
    }
    std::string Dir() const { return home_ + "/marbleon/sylvanto"; }
    std::string Path() const { return Dir() + "/SYLVANTO.CFG"; }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Dir()))
            names.push_back(entry.path().filename().string());
        return names;
    }
    // Answers each critical error with the next of answers, noting what it was.
    void AnswerWith(std::vector<int> answers) {
        // The error is noted first, so seen_.size() is its number and the first one takes
        // answers[0]. Once the answers run out the reply is kFail, which keeps a test from
        // retrying for ever.
        dos::SetCriticalErrorHandler([this, answers](const dos::CriticalError& error) {
            seen_.push_back(error);
            return seen_.size() <= answers.size() ? answers[seen_.size() - 1] : dos::kFail;
        });
    }
    std::string home_;
    std::vector<dos::CriticalError> seen_;
};

TEST_F(ConfigWriteFault, CancelKeepsThePreviousFileWhole) {
    const struct {
        int sysErrno;
        int code;
    } kFaults[] = {{ENOSPC, dos::err::DiskFull}, {EIO, dos::err::WriteFault}, {EROFS, dos::err::WriteProtected}};
    for (const auto& fault : kFaults) {
        SCOPED_TRACE(fault.sysErrno);
        // The handler picks its answer by the length of seen_, so each fault has to start from an
        // empty list.
        seen_.clear();
        AnswerWith({dos::kFail});
        dos::testing::FailNextWrites(fault.sysErrno, 1);
        WriteConfig();
        // Must stop the test on failure, since seen_[0] is read next.
        ASSERT_EQ(seen_.size(), 1u);
        EXPECT_EQ(seen_[0].code, fault.code);
        EXPECT_EQ(seen_[0].locus, dos::kLocusBlock);
        EXPECT_EQ(testsupport::ReadFile(Path()), kOldFile);
        EXPECT_EQ(Files(), std::vector<std::string>{"SYLVANTO.CFG"});
    }
}

TEST_F(ConfigWriteFault, RetryWritesTheWholeFile) {
    AnswerWith({dos::kRetry, dos::kRetry});
    // Two failures use up the two retry answers and the third attempt succeeds. The exact text
    // expected below would show a line lost or written twice on the way.
    dos::testing::FailNextWrites(ENOSPC, 2);
    WriteConfig();
    EXPECT_EQ(seen_.size(), 2u);
    EXPECT_EQ(testsupport::ReadFile(Path()), "/srv/Herbs\r\n/new/two\r\n/new/three\r\n0\r\n");
    EXPECT_EQ(Files(), std::vector<std::string>{"SYLVANTO.CFG"});
}

TEST_F(ConfigWriteFault, WithoutAHandlerAFailedWriteChangesNothing) {
    // With nobody to ask, the outcome has to match that of Cancel.
    dos::testing::FailNextWrites(EIO, 1);
    WriteConfig();
    EXPECT_EQ(testsupport::ReadFile(Path()), kOldFile);
    EXPECT_EQ(Files(), std::vector<std::string>{"SYLVANTO.CFG"});
}

// A directory in the file's place cannot be replaced: it stays as it was.
TEST_F(ConfigWriteFault, UnreplaceableTargetStaysAndLeavesNoCopy) {
    std::filesystem::remove(Path());
    std::filesystem::create_directory(Path());
    WriteConfig();
    EXPECT_TRUE(std::filesystem::is_directory(Path()));
    // The listing names the directory itself, so a leftover copy would show up as a second entry.
    EXPECT_EQ(Files(), std::vector<std::string>{"SYLVANTO.CFG"});
}

}  // namespace
}  // namespace sylvanto

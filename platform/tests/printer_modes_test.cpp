/*
 * Runs the printer through its modes, chosen by the MARBLEON_PRINTER variable: appending to a
 * file, spooling through lp, or no printer. The fixture records each critical error and answers it
 * with Fail, so a test can check both the result of a call and the error that was raised. Shell
 * scripts placed first on the PATH stand in for lp and lpstat and leave what they received next to
 * themselves. File output is written as the job goes on, while lp gets the job at EndJob, so
 * faults show up at different calls in the two modes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

#include "dos_test_support.h"
#include "platform/Dos.h"
#include "platform/Printer.h"
#include "printer/Testing.h"

namespace {

using dostest::ReadAll;
using dostest::ScopedEnv;
using dostest::TempDir;
using dostest::WriteAll;

constexpr uint8_t kReady = printer::kNotBusy | printer::kSelected;
// Any one of these bits counts as not ready, so tests check for a nonzero overlap and not for one
// exact status.
constexpr uint8_t kNotReadyBits = printer::kTimeOut | printer::kIoError | printer::kOutOfPaper;

class PrinterTest : public ::testing::Test {
  protected:
    // The handler captures this, so it must be taken out before the fixture is destroyed.
    void SetUp() override {
        dos::SetCriticalErrorHandler([this](const dos::CriticalError& error) {
            errors.push_back(error);
            return dos::kFail;
        });
    }
    void TearDown() override {
        // A job left open by a failed test is ended first, while the handler is still there to
        // answer its errors, and so cannot run on into the next test.
        printer::EndJob();
        printer::testing::SetSpoolerTimeout(0);
        dos::SetCriticalErrorHandler(nullptr);
    }
    // A fake program, first on the PATH, running the given shell body.
    void InstallFake(const std::string& name, const std::string& body) {
        std::filesystem::create_directories(tmp / "bin");
        WriteAll(tmp / ("bin/" + name), "#!/bin/sh\n" + body + "\n");
        // Without the execute bit the PATH search would not run the script.
        chmod((tmp / ("bin/" + name)).c_str(), 0755);
    }
    void InstallFakeLp(const std::string& body) { InstallFake("lp", body); }
    bool Print(const std::string& bytes) { return printer::Write(bytes.data(), static_cast<long>(bytes.size())); }

    TempDir tmp;
    // This must be declared after tmp, since members are initialised in order of declaration and
    // it uses the path of tmp.
    ScopedEnv home{"HOME", tmp.path()};  // where a default PDF would go
    std::vector<dos::CriticalError> errors;
    // The length is given because the text contains a zero byte, at which a plain string literal
    // would end. Together with the form feed and FFh it shows that bytes pass unchanged.
    const std::string job = std::string("\r  Title\r\n\n  line\x0c\x00\xff", 20);
};

TEST_F(PrinterTest, FileModeAppendsTheBytesExactly) {
    WriteAll(tmp / "prn.out", "earlier job|");
    ScopedEnv setting("MARBLEON_PRINTER", "file:" + (tmp / "prn.out"));
    EXPECT_EQ(printer::Status(), kReady);
    EXPECT_TRUE(Print(job));
    EXPECT_TRUE(Print("more"));
    EXPECT_TRUE(printer::EndJob());
    EXPECT_TRUE(Print("second job"));
    EXPECT_TRUE(printer::EndJob());
    // Neither the earlier content nor the first job is lost: each new job is added at the end of
    // the file.
    EXPECT_EQ(ReadAll(tmp / "prn.out"), "earlier job|" + job + "more" + "second job");
    ScopedEnv device("MARBLEON_PRINTER", "file:/dev/null");  // a character device is a printer too
    EXPECT_EQ(printer::Status(), kReady);
    EXPECT_TRUE(Print(job));
    EXPECT_TRUE(printer::EndJob());
    EXPECT_TRUE(errors.empty());
}

TEST_F(PrinterTest, FileModeFailuresReachTheHandler) {
    struct Case {
        std::string path;
        uint8_t status;
        // /dev/full opens normally but fails each write for lack of space, so its status is ready
        // and the fault appears only when printing, as OutOfPaper. The other paths are already
        // refused by Status.
        int code;
    } cases[] = {
        {tmp / "no/such/dir/prn.out", 0x09, dos::err::NotReady},
        {"/dev/full", kReady, dos::err::OutOfPaper},
        {tmp / "fifo", 0x09, dos::err::NotReady},  // must not hang
        {tmp.path(), 0x09, dos::err::NotReady},
    };
    mkfifo((tmp / "fifo").c_str(), 0600);
    for (const Case& c : cases) {
        errors.clear();
        ScopedEnv setting("MARBLEON_PRINTER", "file:" + c.path);
        EXPECT_EQ(printer::Status(), c.status) << c.path;
        EXPECT_FALSE(Print(job)) << c.path;
        // One failed Print must reach the handler exactly once.
        ASSERT_EQ(errors.size(), 1u) << c.path;
        EXPECT_EQ(errors[0].code, c.code) << c.path;
        EXPECT_EQ(errors[0].locus, dos::kLocusCharacter);
        // Ends the job so that the next path starts with a new one.
        printer::EndJob();
    }
}

TEST_F(PrinterTest, NoPrinterIsNotReadyAndWritesFail) {
    for (const char* setting : {"none", "bogus", "file:"}) {
        errors.clear();
        ScopedEnv printerSetting("MARBLEON_PRINTER", setting);
        EXPECT_NE(printer::Status() & kNotReadyBits, 0) << setting;
        EXPECT_EQ(printer::Status() & printer::kSelected, 0) << setting;
        EXPECT_FALSE(Print("x")) << setting;
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].code, dos::err::NotReady);
        EXPECT_EQ(errors[0].locus, dos::kLocusCharacter);
    }
    // With no handler to answer, the write must still simply fail.
    dos::SetCriticalErrorHandler(nullptr);
    ScopedEnv printerSetting("MARBLEON_PRINTER", "none");
    EXPECT_FALSE(Print("x"));
}

TEST_F(PrinterTest, LpModeSpoolsTheJobThroughLp) {
    // The script stores its arguments and its input in separate files beside itself.
    InstallFakeLp("echo \"$@\" > \"$(dirname \"$0\")/args\"; cat > \"$(dirname \"$0\")/job\"");
    InstallFake("lpstat", "echo office");  // CUPS has a printer: lp is the default
    // The system folders stay on the PATH because the scripts call cat and dirname.
    ScopedEnv path("PATH", tmp / "bin" + ":/usr/bin:/bin");
    for (std::optional<std::string> setting : {std::optional<std::string>("lp"), std::optional<std::string>()}) {
        ScopedEnv printerSetting("MARBLEON_PRINTER", setting);
        EXPECT_EQ(printer::Status(), kReady);
        EXPECT_TRUE(Print(job));
        EXPECT_TRUE(Print("end"));
        EXPECT_TRUE(printer::EndJob());
        EXPECT_EQ(ReadAll(tmp / "bin/job"), job + "end");
        EXPECT_EQ(ReadAll(tmp / "bin/args"), "-s\n");
        // Removes the first round's job, so the second round cannot pass on an old file.
        std::filesystem::remove(tmp / "bin/job");
    }
    EXPECT_TRUE(errors.empty());
}

// The job is handed over at its end; a spooler that refuses it or does not
// answer is a printer fault, and Retry hands the whole job over again.
TEST_F(PrinterTest, LpHandOverFaults) {
    printer::testing::SetSpoolerTimeout(2000);  // long enough for a busy machine, short for the test
    const struct {
        const char* name;
        // The second script exits with 0 but has read just 10 bytes, so success by exit code alone
        // is not enough. In the third, exec lets sleep take over the shell's process instead of
        // running as its child.
        std::string failingLp;
        int code;
        int sysErrno;
    } kCases[] = {
        {"exits with a failure", "cat > /dev/null; exit 1", dos::err::WriteFault, EIO},
        {"stops reading", "head -c 10 > /dev/null; exit 0", dos::err::WriteFault, EIO},
        {"never answers", "exec sleep 30", dos::err::NotReady, ETIMEDOUT},
    };
    ScopedEnv path("PATH", tmp / "bin" + ":/usr/bin:/bin");
    ScopedEnv printerSetting("MARBLEON_PRINTER", "lp");
    const std::string lots(1 << 20, 'x');  // more than a pipe holds
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Fails the first time, spools the second.
        InstallFakeLp("d=$(dirname \"$0\"); if [ -e \"$d/failed\" ]; then cat > \"$d/job\"; else touch \"$d/failed\"; " +
                      c.failingLp + "; fi");
        for (int answer : {dos::kFail, dos::kRetry}) {
            // Without the marker file the next call of lp fails again, so both answers start from
            // the same fault.
            std::filesystem::remove(tmp / "bin/failed");
            std::filesystem::remove(tmp / "bin/job");
            errors.clear();
            dos::SetCriticalErrorHandler([&](const dos::CriticalError& error) {
                errors.push_back(error);
                return answer;
            });
            // Print succeeds even with a broken lp, because the job is only collected here; the
            // fault comes at EndJob.
            EXPECT_TRUE(Print(lots));
            // Retry runs lp a second time, which finds the marker and takes the whole job, so
            // EndJob succeeds after one error. Fail gives the job up.
            EXPECT_EQ(printer::EndJob(), answer == dos::kRetry);
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].code, c.code);
            EXPECT_EQ(errors[0].locus, dos::kLocusCharacter);
            EXPECT_EQ(errors[0].sysErrno, c.sysErrno);
            if (answer == dos::kRetry) EXPECT_EQ(ReadAll(tmp / "bin/job"), lots);
            else EXPECT_FALSE(std::filesystem::exists(tmp / "bin/job"));
        }
    }
}

// Esc: a file keeps what it got, as paper would; a spooled job is dropped.
TEST_F(PrinterTest, StoppedJobs) {
    InstallFakeLp("cat > \"$(dirname \"$0\")/job\"");
    ScopedEnv path("PATH", tmp / "bin" + ":/usr/bin:/bin");
    {
        ScopedEnv printerSetting("MARBLEON_PRINTER", "lp");
        EXPECT_TRUE(Print(job));
        printer::CancelJob();
        // A missing job file shows that lp was not run, since the fake creates the file as soon as
        // it starts.
        EXPECT_FALSE(std::filesystem::exists(tmp / "bin/job"));
    }
    ScopedEnv printerSetting("MARBLEON_PRINTER", "file:" + (tmp / "prn.out"));
    EXPECT_TRUE(Print(job));
    printer::CancelJob();
    EXPECT_EQ(ReadAll(tmp / "prn.out"), job);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PrinterTest, MissingLpIsNotReady) {
    // The folder is empty, so no lp can be found. Unlike a spooler that fails later, this already
    // shows in Status and makes the first Print fail.
    ScopedEnv path("PATH", tmp.path());
    ScopedEnv printerSetting("MARBLEON_PRINTER", "lp");
    EXPECT_NE(printer::Status() & kNotReadyBits, 0);
    EXPECT_FALSE(Print("x"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].code, dos::err::NotReady);
}

}  // namespace

// A printer that stops mid-job: Retry goes on where the write stopped,
// Cancel fails the write and the half job is not printed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

#include "dos/Testing.h"
#include "dos_test_support.h"
#include "platform/Dos.h"
#include "platform/Printer.h"

namespace {

using dostest::ReadAll;
using dostest::ScopedEnv;
using dostest::TempDir;
using dostest::WriteAll;

// Each test picks a printer through the environment, fixes the answer to critical errors, and
// injects a failure between writes. What counts is the output left after EndJob().
class PrinterFault : public ::testing::Test {
  protected:
    void TearDown() override {
        // Leftover failures go first, so that ending an open job does not run into them. The
        // handler goes last, because EndJob() may still write and ask it.
        dos::testing::FailNextWrites(0, 0);
        printer::EndJob();
        dos::SetCriticalErrorHandler(nullptr);
    }
    void AnswerWith(int answer) {
        dos::SetCriticalErrorHandler([this, answer](const dos::CriticalError& error) {
            errors.push_back(error);
            return answer;
        });
    }
    // Three writes with a failure injected before the second.
    bool PrintWithFailure(int sysErrno) {
        bool ok = printer::Write("first|", 6);
        dos::testing::FailNextWrites(sysErrno, 1);
        // The write stands left of && so that it runs even when an earlier one failed; the third
        // write has to happen after a Cancel too.
        ok = printer::Write("second|", 7) && ok;
        return printer::Write("third", 5) && ok;
    }
    // A fake lp that spools its input only once it has read all of it.
    void InstallSpoolingLp() {
        std::filesystem::create_directories(tmp / "bin");
        // The input goes to lp.part and becomes job only when cat has ended well. A plain end of
        // input is enough for that, so a cancelled job must stop lp before it sees one.
        WriteAll(tmp / "bin/lp", "#!/bin/sh\ncat > \"$0.part\" && mv \"$0.part\" \"$(dirname \"$0\")/job\"\n");
        chmod((tmp / "bin/lp").c_str(), 0755);
    }

    TempDir tmp;
    std::vector<dos::CriticalError> errors;
};

TEST_F(PrinterFault, FilePrinter) {
    const struct {
        int sysErrno;
        int answer;
        int code;
        std::string printed;  // after an earlier job
    } kCases[] = {
        {ENOSPC, dos::kRetry, dos::err::OutOfPaper, "first|second|third"},
        {EIO, dos::kRetry, dos::err::WriteFault, "first|second|third"},
        {ENOSPC, dos::kFail, dos::err::OutOfPaper, ""},
        {EIO, dos::kFail, dos::err::WriteFault, ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.sysErrno) + (c.answer == dos::kRetry ? " retry" : " cancel"));
        errors.clear();
        // Text from an earlier job shows that the printer appends, and that a Cancel takes back
        // only its own job.
        WriteAll(tmp / "prn.out", "earlier|");
        ScopedEnv setting("MARBLEON_PRINTER", "file:" + (tmp / "prn.out"));
        AnswerWith(c.answer);
        bool printed = PrintWithFailure(c.sysErrno);
        printer::EndJob();
        EXPECT_EQ(printed, c.answer == dos::kRetry);
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors[0].code, c.code);
        EXPECT_EQ(errors[0].locus, dos::kLocusCharacter);
        // After Cancel the third write starts a job of its own.
        std::string expected = "earlier|" + c.printed + (c.answer == dos::kFail ? "third" : "");
        // After Retry the file holds "earlier|first|second|third". After Cancel "first|" is gone
        // as well, though its write had succeeded, and "earlier|third" is left.
        EXPECT_EQ(ReadAll(tmp / "prn.out"), expected);
    }
}

TEST_F(PrinterFault, CancelledLpJobIsNotSpooled) {
    InstallSpoolingLp();
    // The fake lp has to come before a real one; the system directories stay because the script
    // needs cat, mv and dirname.
    ScopedEnv path("PATH", tmp / "bin" + ":/usr/bin:/bin");
    ScopedEnv printerSetting("MARBLEON_PRINTER", "lp");
    AnswerWith(dos::kFail);
    EXPECT_TRUE(printer::Write("first|", 6));
    dos::testing::FailNextWrites(EIO, 1);
    EXPECT_FALSE(printer::Write("second|", 7));
    // The failure was already reported by Write(), so ending the cancelled job is no second
    // failure.
    EXPECT_TRUE(printer::EndJob());
    EXPECT_FALSE(std::filesystem::exists(tmp / "bin/job")) << "half a job reached the spooler";
}

TEST_F(PrinterFault, RetriedLpJobIsSpooledWhole) {
    InstallSpoolingLp();
    ScopedEnv path("PATH", tmp / "bin" + ":/usr/bin:/bin");
    ScopedEnv printerSetting("MARBLEON_PRINTER", "lp");
    AnswerWith(dos::kRetry);
    EXPECT_TRUE(PrintWithFailure(EIO));
    // The spooled file is read right after this, so EndJob() has to wait until lp is done.
    EXPECT_TRUE(printer::EndJob());
    EXPECT_EQ(ReadAll(tmp / "bin/job"), "first|second|third");
}

}  // namespace

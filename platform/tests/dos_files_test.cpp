/*
 * Checks the DOS file layer against real files, pipes and devices: open modes, names matched
 * without case, replacement through temporaries, and what happens when a write fails. The fixture
 * puts a handler in place that logs each critical error and answers from a queue, so a test first
 * sets up a failure and its replies, then writes, then looks at the log and at the bytes on disk.
 * Handler, injected failures, host, signals and limits belong to the whole process, so tests that
 * change them put them back.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "dos/Testing.h"
#include "host/HeadlessHost.h"
#include "dos_test_support.h"
#include "platform/Dos.h"

namespace {

using dostest::ReadAll;
using dostest::ScopedEnv;
using dostest::TempDir;
using dostest::WriteAll;

// Records every critical error and answers with the queued replies (then Fail).
class DosFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The handler captures this fixture, so it must be taken out in TearDown before the
        // fixture is destroyed.
        dos::SetCriticalErrorHandler([this](const dos::CriticalError& error) {
            errors.push_back(error);
            // Runs before the reply is given, so a test can remove the cause of the failure in
            // time for the Retry.
            if (onError) onError();
            if (replies.empty()) return dos::kFail;
            int reply = replies.front();
            replies.erase(replies.begin());
            return reply;
        });
    }
    void TearDown() override {
        dos::SetCriticalErrorHandler(nullptr);
        // Clears injected failures that a test did not use up; otherwise they would hit the first
        // writes of the next one.
        dos::testing::FailNextWrites(0, 0);
    }
    TempDir tmp;
    std::vector<dos::CriticalError> errors;
    std::vector<int> replies;
    std::function<void()> onError;
};

// Follows one file through all its modes, each time asking for it in another case; ReadAll uses
// the spelling on disk, which must stay Notes.txt throughout.
TEST_F(DosFilesTest, ModesReadWriteSeekAndAppend) {
    auto file = dos::File::Open(tmp / "Notes.txt", dos::Mode::CreateWrite);
    ASSERT_TRUE(file);
    // The count takes in the zero byte: 5 + 2 + 5 + 1 + 1 = 14. Bytes go out as they are, with no
    // line-end translation and no stop at the zero.
    ASSERT_TRUE(file->Write("hello\r\nworld\0!", 14));
    EXPECT_EQ(file->Tell(), 14);
    EXPECT_TRUE(file->Close());

    file = dos::File::Open(tmp / "NOTES.TXT", dos::Mode::Append);
    ASSERT_TRUE(file && file->Write("+", 1) && file->Close());

    file = dos::File::Open(tmp / "notes.txt", dos::Mode::ReadUpdate);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Size(), 15);
    ASSERT_TRUE(file->Seek(7));
    char buffer[32] = {};
    // Seek(7) skips "hello" and its line end, so 15 - 7 = 8 bytes are left. A short read gives the
    // count it got, and at the end of the file the count is 0, not an error.
    EXPECT_EQ(file->Read(buffer, sizeof buffer), 8);
    EXPECT_EQ(std::string(buffer, 8), std::string("world\0!+", 8));
    EXPECT_EQ(file->Read(buffer, sizeof buffer), 0);
    // ReadUpdate overwrites in place: only the first byte changes and the length stays 15.
    ASSERT_TRUE(file->Seek(0) && file->Write("J", 1));
    // Dropping the file without Close() must still leave the written byte on disk.
    file.reset();
    EXPECT_EQ(ReadAll(tmp / "Notes.txt"), std::string("Jello\r\nworld\0!+", 15));

    file = dos::File::Open(tmp / "notes.TXT", dos::Mode::CreateWrite);  // truncates the same file
    ASSERT_TRUE(file && file->Close());
    EXPECT_EQ(ReadAll(tmp / "Notes.txt"), "");
    EXPECT_TRUE(errors.empty());
}

TEST_F(DosFilesTest, WhatCannotBeOpened) {
    WriteAll(tmp / "READONLY.DAT", "data");
    chmod((tmp / "READONLY.DAT").c_str(), 0444);
    // The kernel lets root open a 0444 file for writing, so a refusal that holds for root has to
    // come from the permission bits themselves.
    EXPECT_FALSE(dos::File::Open(tmp / "readonly.dat", dos::Mode::ReadUpdate));  // even for root
    EXPECT_TRUE(dos::File::Open(tmp / "readonly.dat", dos::Mode::Read));
    EXPECT_TRUE(dos::FileExists(tmp / "ReadOnly.Dat"));

    EXPECT_FALSE(dos::File::Open(tmp / "missing.dat", dos::Mode::Read));
    EXPECT_FALSE(dos::File::Open(tmp / "missing.dat", dos::Mode::ReadUpdate));
    EXPECT_FALSE(dos::File::Open(tmp / "no/such/dir.txt", dos::Mode::CreateWrite));
    EXPECT_FALSE(dos::File::Open(tmp.path(), dos::Mode::Read));  // a directory
    EXPECT_FALSE(dos::FileExists(tmp.path()));
}

// A FIFO or a device never blocks the open; reading takes only regular
// files, writing also character devices.
TEST_F(DosFilesTest, SpecialFilesAreLookedAtWithoutWaiting) {
    // A plain open of a FIFO for reading waits until somebody opens the other end, and nobody does
    // here.
    ASSERT_EQ(mkfifo((tmp / "fifo").c_str(), 0666), 0);
    // The link has an ordinary file name, but its target is a character device; the target's type
    // must decide.
    ASSERT_EQ(symlink("/dev/zero", (tmp / "zero.pcx").c_str()), 0);
    struct Case {
        std::string name;
        dos::Mode mode;
        bool opens;
    } cases[] = {
        {tmp / "fifo", dos::Mode::Read, false},         {tmp / "fifo", dos::Mode::ReadUpdate, false},
        {tmp / "fifo", dos::Mode::CreateWrite, false},  {tmp / "fifo", dos::Mode::Append, false},
        {tmp / "zero.pcx", dos::Mode::Read, false},     {"/dev/null", dos::Mode::Read, false},
        {"/dev/null", dos::Mode::CreateWrite, true},    {"/dev/null", dos::Mode::Append, true},
    };
    // SIGALRM is left at its default action, which ends the whole process, so the alarm has to be
    // cancelled once the loop is through.
    alarm(10);  // a blocked open ends the test here
    for (const Case& c : cases) {
        auto file = dos::File::Open(c.name, c.mode);
        EXPECT_EQ(file != nullptr, c.opens) << c.name << " in mode " << static_cast<int>(c.mode);
    }
    EXPECT_FALSE(dos::FileExists(tmp / "fifo"));
    alarm(0);
}

// A temporary another run is writing is locked and stays, and so does one
// just made and not yet locked; one left by a killed run (unlocked, and
// unchanged for a while) is removed when the name is next written.
TEST_F(DosFilesTest, ReplacingRemovesOnlyStaleTemporaries) {
    // Old enough to count as stale. The killed and the inwork file both get this time, so only the
    // lock tells them apart; the justmd file has no lock and is kept for its age alone.
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2);
    WriteAll(tmp / "OUT.TXT.new-killed", "half");
    std::filesystem::last_write_time(tmp / "OUT.TXT.new-killed", longAgo);
    WriteAll(tmp / "OUT.TXT.new-inwork", "being written");
    std::filesystem::last_write_time(tmp / "OUT.TXT.new-inwork", longAgo);
    WriteAll(tmp / "OUT.TXT.new-justmd", "just made");
    // An flock lock belongs to the open file, not to the process, so a second open in this same
    // process meets it just as another run would. It is held until after Commit(), so that the
    // clean-up finds it in place.
    int writer = open((tmp / "OUT.TXT.new-inwork").c_str(), O_RDONLY);
    ASSERT_EQ(flock(writer, LOCK_EX), 0);
    auto file = dos::ReplacingFile::Create(tmp / "OUT.TXT");
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->Write("text", 4) && file->Commit());
    close(writer);
    EXPECT_EQ(ReadAll(tmp / "OUT.TXT"), "text");
    EXPECT_FALSE(std::filesystem::exists(tmp / "OUT.TXT.new-killed"));
    EXPECT_EQ(ReadAll(tmp / "OUT.TXT.new-inwork"), "being written");
    EXPECT_EQ(ReadAll(tmp / "OUT.TXT.new-justmd"), "just made");
}

// The host (the browser offers written files as downloads) hears of a
// replaced file under its own name, and of a replacement given up not at all.
TEST_F(DosFilesTest, TheHostHearsOnlyOfFilesReplacedWhole) {
    struct Recording : plat::host::HeadlessHost {
        explicit Recording(std::vector<std::string>& heard) : HeadlessHost({}, true, true), heard(heard) {}
        void FileWritten(const std::string& path) override { heard.push_back(path); }
        std::vector<std::string>& heard;
    };
    std::vector<std::string> heard;
    plat::host::Install(plat::host::Backend::Headless, std::make_unique<Recording>(heard));
    // The first pass lets the file go out of scope without Commit(), the second commits. One entry
    // in the list therefore proves both halves, and it must be OUT.TXT, not the temporary's name.
    for (const bool commit : {false, true}) {
        auto file = dos::ReplacingFile::Create(tmp / "OUT.TXT");
        ASSERT_TRUE(file && file->Write("text", 4));
        if (commit) {
            EXPECT_TRUE(file->Commit());
        }
    }
    EXPECT_EQ(heard, std::vector<std::string>{tmp / "OUT.TXT"});
    // The recording host refers to the local vector, so another host takes its place before that
    // vector goes out of scope.
    plat::host::Install(plat::host::Backend::Headless,
                        std::make_unique<plat::host::HeadlessHost>(plat::host::Script{}, true, true));
}

TEST_F(DosFilesTest, FailedWriteAsksTheHandlerAndFailReturnsFalse) {
    // The device /dev/full can be opened, but each write to it fails with ENOSPC, which gives a
    // full disk without filling one.
    auto file = dos::File::Open("/dev/full", dos::Mode::CreateWrite);
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->Write("abc", 3));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].code, dos::err::DiskFull);
    EXPECT_EQ(errors[0].locus, dos::kLocusBlock);
    // Drives count from 0 for A, so 2 is C.
    EXPECT_EQ(errors[0].drive, 2);
    EXPECT_EQ(errors[0].sysErrno, ENOSPC);

    // The file is already open when the setting changes, so drive 0 in the second error shows that
    // the drive is looked up when the error is reported.
    ScopedEnv drive("MARBLEON_DRIVE", "a");
    EXPECT_FALSE(file->Write("abc", 3));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1].drive, 0);

    dos::SetCriticalErrorHandler(nullptr);  // no handler: fails at once
    EXPECT_FALSE(file->Write("abc", 3));
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(DosFilesTest, RetryRepeatsTheWriteUntilItSucceeds) {
    auto file = dos::File::Open(tmp / "out.bin", dos::Mode::CreateWrite);
    ASSERT_TRUE(file);
    // Two failures meet two Retry replies, and the third attempt goes through. A further failure
    // would find the queue empty, be answered with Fail and make Write() return false.
    dos::testing::FailNextWrites(EIO, 2);
    replies = {dos::kRetry, dos::kRetry};
    EXPECT_TRUE(file->Write("payload", 7));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].code, dos::err::WriteFault);
    EXPECT_TRUE(file->Close());
    EXPECT_EQ(ReadAll(tmp / "out.bin"), "payload");
}

// A file-size limit cuts the write short; after Retry the rest follows on.
TEST_F(DosFilesTest, PartialWriteContinuesWhereItStopped) {
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    // Writing past the limit raises SIGXFSZ, which by default ends the process; with the signal
    // ignored, the write fails with EFBIG instead.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again. Of the 20 bytes 10 fit;
    // the next attempt fails, onError lifts the limit, and Retry must send just the other 10.
    small.rlim_cur = 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    onError = [&] { setrlimit(RLIMIT_FSIZE, &saved); };
    replies = {dos::kRetry};

    auto file = dos::File::Open(tmp / "big.bin", dos::Mode::CreateWrite);
    ASSERT_TRUE(file);
    const std::string data = "0123456789abcdefghij";
    EXPECT_TRUE(file->Write(data.data(), static_cast<long>(data.size())));
    // Set back here as well in case the handler never ran, since the limit would hold for later
    // tests too.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].sysErrno, EFBIG);
    EXPECT_EQ(ReadAll(tmp / "big.bin"), data);
}

TEST(DosErrorCodesTest, ErrnoMapsToTheDosCodeAUserKnows) {
    // One errno can need two codes: EACCES is AccessDenied on a disk but NotReady on a printer.
    // The flag given to ExtendedCodeFor picks the column, true for the printer.
    struct Case {
        int sysErrno;
        int disk, printer;
    } cases[] = {
        {ENOSPC, dos::err::DiskFull, dos::err::OutOfPaper},
        {EROFS, dos::err::WriteProtected, dos::err::NotReady},
        {EACCES, dos::err::AccessDenied, dos::err::NotReady},
        {EIO, dos::err::WriteFault, dos::err::WriteFault},
        {ENXIO, dos::err::NotReady, dos::err::NotReady},
        {EPIPE, dos::err::GeneralFailure, dos::err::WriteFault},
        {ENOENT, dos::err::GeneralFailure, dos::err::NotReady},
        {EBADF, dos::err::InvalidHandle, dos::err::GeneralFailure},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dos::ExtendedCodeFor(c.sysErrno, false), c.disk) << c.sysErrno;
        EXPECT_EQ(dos::ExtendedCodeFor(c.sysErrno, true), c.printer) << c.sysErrno;
    }
}

}  // namespace

// The viewer's text file and printout when the disk or the printer fails:
// the box messages, and no text file left half-written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "../../platform/src/dos/Testing.h"
#include "DocumentFrame.h"
#include "DocumentViewer.h"
#include "RunProgram.h"
#include "platform/Keyboard.h"
#include "platform/TextScreen.h"

namespace docviewer {
namespace {

using namespace bios::key;

// Several 1024-byte pieces, so that a write can fail after the first.
std::string LongDocument() {
    std::string text;
    for (int n = 1; n <= 600; ++n) text += "Line " + std::to_string(n) + "\r\n";
    return text;
}

std::string BoxRow(int row, int from, int length) {
    std::string s;
    for (int c = from; c < from + length; ++c) s += static_cast<char>(bios::GetCell(row, c).ch);
    return s;
}

class ViewerWriteFault : public ::testing::Test {
  protected:
    void SetUp() override {
        oldDir_ = std::filesystem::current_path();
        dir_ = testsupport::MakeTempDir();
        std::filesystem::current_path(dir_);
        std::string text = LongDocument(), error;
        ASSERT_TRUE(FrameDocument({text.begin(), text.end()}, doc_, error));
        ViewerIo io;
        io.readKey = [this] {
            if (keys_.empty()) return Esc;
            uint16_t key = keys_.front();
            keys_.pop_front();
            return key;
        };
        // Asked after each full piece: the moment to make the next write fail.
        io.keyWaiting = [this] {
            if (++pieces_ == failAfterPieces_) dos::testing::FailNextWrites(failErrno_, 1);
            return false;
        };
        io.flushKeys = [] {};
        io.beep = [this] { ++beeps_; };
        viewer_ = std::make_unique<DocumentViewer>(doc_.block, io);
        viewer_->Start();
    }
    void TearDown() override {
        dos::testing::FailNextWrites(0, 0);
        unsetenv("MARBLEON_PRINTER");
        std::filesystem::current_path(oldDir_);
    }
    void Command(uint16_t key, const std::string& typed = "") {
        keys_.clear();
        for (char c : typed) keys_.push_back(static_cast<uint8_t>(c));
        if (key == AltF) keys_.push_back(Enter);
        viewer_->Command(key);
    }
    void FailAfter(int pieces, int sysErrno) {
        failAfterPieces_ = pieces;
        failErrno_ = sysErrno;
    }
    std::string MakeFileMessage() const { return BoxRow(13, 29, 25); }
    std::vector<std::string> Files() const { return testsupport::ListDir(dir_); }
    std::string PrintMessage() const { return BoxRow(14, 32, 21); }

    FramedDocument doc_;
    std::unique_ptr<DocumentViewer> viewer_;
    std::deque<uint16_t> keys_;
    int beeps_ = 0, pieces_ = 0, failAfterPieces_ = -1, failErrno_ = 0;
    std::filesystem::path oldDir_;
    std::string dir_;
};

constexpr const char* kCannotCreate = "\xBA  Cannot create file:  \xBA";
constexpr const char* kPrinterNotReady = "\xBA Printer not ready \xBA";

// Nothing that stands at the name is lost: neither a file marked read-only
// (even for root), nor a FIFO, which is never waited on.
TEST_F(ViewerWriteFault, FileThatCannotBeWritten) {
    testsupport::WriteFile(dir_ + "/KEEP.TXT", "kept");
    chmod((dir_ + "/KEEP.TXT").c_str(), 0444);
    ASSERT_EQ(mkfifo((dir_ + "/FIFO.TXT").c_str(), 0666), 0);
    const struct {
        const char* name;
        int failAfter;  // pieces written before the failing write (-1: none injected)
        int sysErrno;
    } kCases[] = {
        {"/dev/full", -1, 0},        // a full disk
        {"/proc/version", -1, 0},    // a read-only target
        {"keep.txt", -1, 0},         // no write permission bit
        {"fifo.txt", -1, 0},         // not a file
        {"out.txt", 0, ENOSPC},      // full before the first byte
        {"out.txt", 1, ENOSPC},      // full after the first piece
        {"out.txt", 2, EIO},         // an I/O error further on
    };
    alarm(10);  // a blocked open ends the test here
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name + std::string(" after ") + std::to_string(c.failAfter));
        beeps_ = 0;
        pieces_ = 0;
        FailAfter(c.failAfter, c.sysErrno);
        if (c.failAfter == 0) dos::testing::FailNextWrites(c.sysErrno, 1);
        Command(AltF, c.name);
        EXPECT_EQ(beeps_, 1);
        EXPECT_EQ(MakeFileMessage(), kCannotCreate);
        EXPECT_EQ(Files(), (std::vector<std::string>{"FIFO.TXT", "KEEP.TXT"})) << "a half-written file is left";
        Command(Esc);
    }
    alarm(0);
    EXPECT_EQ(testsupport::ReadFile(dir_ + "/KEEP.TXT"), "kept");
}

TEST_F(ViewerWriteFault, FailedWriteLeavesTheEarlierFileAsItWas) {
    testsupport::WriteFile(dir_ + "/OUT.TXT", "the earlier text");
    chmod((dir_ + "/OUT.TXT").c_str(), 0640);
    pieces_ = 0;
    FailAfter(1, ENOSPC);
    Command(AltF, "out.txt");
    EXPECT_EQ(MakeFileMessage(), kCannotCreate);
    EXPECT_EQ(testsupport::ReadFile(dir_ + "/OUT.TXT"), "the earlier text");
    EXPECT_EQ(Files(), std::vector<std::string>{"OUT.TXT"});
    Command(Esc);

    Command(AltF, "out.txt");
    ASSERT_EQ(MakeFileMessage(), "\xBA Text file created OK  \xBA");
    EXPECT_EQ(testsupport::ReadFile(dir_ + "/OUT.TXT").substr(0, 6), "Line 1");
    struct stat info;
    ASSERT_EQ(stat((dir_ + "/OUT.TXT").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u) << "the new text keeps the old file's permissions";
    EXPECT_EQ(Files(), std::vector<std::string>{"OUT.TXT"});
}

TEST_F(ViewerWriteFault, PrinterThatStops) {
    const struct {
        const char* what;
        std::string printer;
        int failAfter;
        int sysErrno;
    } kCases[] = {
        {"out of paper at once", "file:/dev/full", -1, 0},
        {"out of paper mid-job", "file:" + dir_ + "/printed", 1, ENOSPC},
        {"I/O error mid-job", "file:" + dir_ + "/printed", 2, EIO},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        beeps_ = 0;
        pieces_ = 0;
        setenv("MARBLEON_PRINTER", c.printer.c_str(), 1);
        FailAfter(c.failAfter, c.sysErrno);
        Command(AltP);
        EXPECT_EQ(beeps_, 1);
        EXPECT_EQ(PrintMessage(), kPrinterNotReady);
        Command(Esc);
    }
}

}  // namespace
}  // namespace docviewer

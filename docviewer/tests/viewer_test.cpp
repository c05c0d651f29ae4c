// The viewer against small documents, on the platform's text screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "DocumentFrame.h"
#include "DocumentViewer.h"
#include "platform/Dos.h"
#include "platform/Keyboard.h"
#include "platform/TextScreen.h"
#include "RunProgram.h"

namespace docviewer {
namespace {

using namespace bios::key;

// Line n of the document reads "L<n>"; the lines in pageBreaks are page
// breaks (FF CR LF).
std::string NumberedDocument(int lines, const std::vector<int>& pageBreaks) {
    // A break line counts as a line but holds no L<n>, so numbers after it stay true: 3 lines with
    // a break at 2 give "L1\r\n\f\r\nL3\r\n". The CR LF after the last line leaves one more, empty
    // line, which the top-line sums below must count.
    std::string s;
    for (int n = 1; n <= lines; ++n) {
        bool isBreak = std::find(pageBreaks.begin(), pageBreaks.end(), n) != pageBreaks.end();
        s += (isBreak ? std::string("\f") : "L" + std::to_string(n)) + "\r\n";
    }
    return s;
}

// Each cell gives one byte, so the result keeps its trailing blanks and box characters compare as
// single bytes such as \xBA.
std::string RowText(int row) {
    std::string s;
    for (int c = 0; c < bios::kTextCols; ++c) s += static_cast<char>(bios::GetCell(row, c).ch);
    return s;
}

// The rows of the screen, as characters.
std::vector<std::string> Screen() {
    std::vector<std::string> rows;
    for (int r = 0; r < bios::kTextRows; ++r) rows.push_back(RowText(r));
    return rows;
}

std::string Trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Drives a DocumentViewer without a real keyboard: commands go straight to Command, while the keys
// that a box asks for come from keys_. Tests call Open first, since viewer_ is null until then.
class Viewer : public ::testing::Test {
  protected:
    void Open(const std::string& document) {
        std::string error;
        ASSERT_TRUE(FrameDocument({document.begin(), document.end()}, doc_, error));
        ViewerIo io;
        io.readKey = [this] {
            // Running dry is reported as a test failure, and Esc is handed back so that the box
            // can close instead of waiting on an empty queue.
            if (keys_.empty()) {
                ADD_FAILURE() << "the viewer waited for a key the test did not give";
                return Esc;
            }
            // Taken before the key is removed and acted on, so a picture shows the effect of the
            // keys before it, not of its own. The last picture of a box therefore still shows the
            // box open, just before the key that closes it.
            screens_.push_back(Screen());
            uint16_t key = keys_.front();
            keys_.pop_front();
            return key;
        };
        io.keyWaiting = [] { return false; };
        io.flushKeys = [] {};
        io.beep = [this] { ++beeps_; };
        viewer_ = std::make_unique<DocumentViewer>(doc_.block, io);
        viewer_->Start();
    }
    // A command key, with the keys a box it opens reads.
    bool Press(uint16_t key, std::vector<uint16_t> boxKeys = {}) {
        // Replaces the queue, and the check after the command catches the opposite mistake to an
        // empty queue: a box that closed before reading all its keys. The result is false once the
        // viewer should end.
        keys_.assign(boxKeys.begin(), boxKeys.end());
        bool going = viewer_->Command(key);
        EXPECT_TRUE(keys_.empty()) << "keys left unread";
        return going;
    }
    static std::vector<uint16_t> Typed(const std::string& text, uint16_t last = Enter) {
        std::vector<uint16_t> keys;
        // The cast through uint8_t keeps a character above 7Fh from being sign-extended into a
        // different key code.
        for (char c : text) keys.push_back(static_cast<uint8_t>(c));
        keys.push_back(last);
        return keys;
    }
    int Top() const { return viewer_->view().topLine; }
    int Page() const { return viewer_->view().topPage; }

    // Declared before viewer_, so it is destroyed after the viewer that was built from its block.
    FramedDocument doc_;
    std::unique_ptr<DocumentViewer> viewer_;
    std::deque<uint16_t> keys_;
    // Grows over the whole test and is not cleared by Press, so look at it from the end.
    std::vector<std::vector<std::string>> screens_;  // as each box key was read
    int beeps_ = 0;
};

// 100 lines, page breaks at 30 and 70; with the final empty line 101.
const std::string kDocument = NumberedDocument(100, {30, 70});
constexpr int kLastTop = 77;

TEST_F(Viewer, StartShowsTheFirstScreenInWhiteOnBlue) {
    Open(kDocument);
    for (int row = 0; row < 25; ++row) EXPECT_EQ(Trimmed(RowText(row)), "L" + std::to_string(row + 1));
    EXPECT_EQ(bios::GetCell(0, 0).attr, kTextAttr);
    EXPECT_EQ(bios::GetCell(24, 79).attr, kTextAttr);
    int row, col;
    bios::CursorPos(row, col);
    // Rows count from 0, so 25 is one below the last row of the document.
    EXPECT_EQ(row, 25);
    EXPECT_EQ(Top(), 1);
    EXPECT_EQ(Page(), 1);
}

TEST_F(Viewer, LinesMoveOneRowAndStopSilentlyAtTheEnds) {
    Open(kDocument);
    Press(Up);
    EXPECT_EQ(Top(), 1);
    Press(Down);
    EXPECT_EQ(Trimmed(RowText(0)), "L2");
    EXPECT_EQ(Trimmed(RowText(24)), "L26");
    Press(Up);
    EXPECT_EQ(Trimmed(RowText(0)), "L1");
    Press(End);
    Press(Down);
    EXPECT_EQ(Top(), kLastTop);
    EXPECT_EQ(Trimmed(RowText(23)), "L100");
    EXPECT_EQ(Trimmed(RowText(24)), "");
    EXPECT_EQ(beeps_, 0);
}

TEST_F(Viewer, PageKeysStopAtPageBreaks) {
    Open(kDocument);
    Press(PgDn);  // stops before the break at line 30
    EXPECT_EQ(Top(), 5);
    EXPECT_EQ(Trimmed(RowText(24)), "L29");
    Press(PgDn);  // the break, then 25 lines of page 2
    EXPECT_EQ(Top(), 31);
    EXPECT_EQ(Page(), 2);
    // Compared untrimmed, 3 characters and 77 blanks, so leftovers of a longer row would show.
    EXPECT_EQ(RowText(0), "L31" + std::string(77, ' '));
    Press(Up);
    EXPECT_EQ(RowText(0), std::string(80, '\xC4'));  // the page-break line
    EXPECT_EQ(Page(), 1);
    Press(Down);
    Press(PgUp);  // the break, then page 1's last 25 lines
    EXPECT_EQ(Top(), 5);
    EXPECT_EQ(Page(), 1);
    Press(PgUp);
    EXPECT_EQ(Top(), 1);
}

TEST_F(Viewer, HomeAndEndRebuildTheScreenAndSetTheNumbers) {
    Open(kDocument);
    Press(End);  // far from the end: jumps, then scrolls 25 in
    EXPECT_EQ(Top(), kLastTop);
    EXPECT_EQ(Page(), 3);
    EXPECT_EQ(Trimmed(RowText(0)), "L77");
    Press(Up);
    Press(Up);
    // Two Ups left the top at 75, so only two lines are missing here, against 76 for the first
    // End. Both ways must give the same screen.
    Press(End);  // near the end: plain scrolling
    EXPECT_EQ(Trimmed(RowText(0)), "L77");
    Press(Home);
    EXPECT_EQ(Top(), 1);
    EXPECT_EQ(Page(), 1);
    for (int row = 0; row < 25; ++row) EXPECT_EQ(Trimmed(RowText(row)), "L" + std::to_string(row + 1));
}

struct GoToCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    int startLine;  // reached by go to line first (1: the start)
    bool page;
    std::string typed;
    int topLine, topPage;
};

class GoTo : public Viewer, public ::testing::WithParamInterface<GoToCase> {};

TEST_P(GoTo, LandsOnTheTarget) {
    const GoToCase& c = GetParam();
    Open(kDocument);
    if (c.startLine > 1) Press('l', Typed(std::to_string(c.startLine)));
    // Checks the starting point first, so that a failed first jump is not taken for a fault in the
    // jump under test.
    ASSERT_EQ(Top(), c.startLine);
    Press(c.page ? 'p' : 'l', Typed(c.typed));
    EXPECT_EQ(Top(), c.topLine);
    EXPECT_EQ(Page(), c.topPage);
    EXPECT_EQ(Trimmed(RowText(0)), "L" + std::to_string(c.topLine));
    EXPECT_EQ(Trimmed(RowText(12)), "L" + std::to_string(c.topLine + 12)) << "box closed";
    EXPECT_EQ(beeps_, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoTo,
    ::testing::Values(GoToCase{"LineNear", 1, false, "20", 20, 1},
                      GoToCase{"LineFar", 1, false, "60", 60, 2},
                      GoToCase{"LineBack", 60, false, "10", 10, 1},
                      GoToCase{"LineBackNear", 60, false, "45", 45, 2},
                      GoToCase{"LineZeroIsHome", 40, false, "0", 1, 1},
                      GoToCase{"LineOneIsHome", 40, false, "1", 1, 1},
                      GoToCase{"LastTopIsEnd", 1, false, "77", kLastTop, 3},
                      GoToCase{"BeyondIsEnd", 1, false, "99999", kLastTop, 3},
                      GoToCase{"CurrentLine", 40, false, "40", 40, 2},
                      GoToCase{"Page2", 1, true, "2", 31, 2},
                      GoToCase{"Page3", 1, true, "3", 71, 3},
                      GoToCase{"PageBack", 75, true, "2", 31, 2},
                      GoToCase{"PageZeroIsHome", 40, true, "0", 1, 1},
                      GoToCase{"PageBeyondIsEnd", 1, true, "4", kLastTop, 3},
                      GoToCase{"CurrentPage", 40, true, "2", 40, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Viewer, ShortLastPageShowsTheEnd) {
    Open(NumberedDocument(60, {50}));  // page 2 has 10 lines
    Press('p', Typed("2"));
    EXPECT_EQ(Top(), 61 - 24);
    EXPECT_EQ(Trimmed(RowText(23)), "L60");
}

TEST_F(Viewer, GoToBoxShowsTheCurrentNumber) {
    Open(kDocument);
    Press('l', Typed("42"));
    Press('l', {Esc});
    EXPECT_EQ(screens_.back()[13].substr(32, 22), "\xBA Current line: 42   \xBA");
    Press('p', {Esc});
    EXPECT_EQ(screens_.back()[13].substr(32, 22), "\xBA Current page: 2    \xBA");
    EXPECT_EQ(bios::GetCell(13, 40).attr, kTextAttr) << "closed";
}

// The number stands at the left of a field of five, padded with blanks: 42 is followed by three. A
// zero leaves the field blank instead of showing 0.
TEST(GoToBoxText, CurrentNumberField) {
    Box line = GoToBox(false, 42);
    EXPECT_EQ(line.rows[1], "\xBA Current line: 42   \xBA");
    EXPECT_EQ(line.rows[2], "\xBA   Go to line       \xBA");
    EXPECT_EQ(GoToBox(true, 0).rows[1], "\xBA Current page:      \xBA");
    EXPECT_EQ(line.rows[3], "\xC8\xCD  Hit ESC to Quit \xCD\xBC");
    EXPECT_EQ(line.rows[0].size(), 22u);
}

TEST_F(Viewer, NumberInputEditing) {
    Open(kDocument);
    // Six digits: the sixth beeps; Esc leaves the view as it was.
    Press('l', {'1', '2', '3', '4', '5', '6', Esc});
    EXPECT_EQ(beeps_, 1);
    // This picture was taken as Esc was read, after the sixth digit: the field still holds the
    // first five, so the extra digit was dropped and did not push one out.
    EXPECT_EQ(screens_.back()[14].substr(48, 5), "12345");
    EXPECT_EQ(Top(), 1);
    EXPECT_EQ(Trimmed(RowText(14)), "L15") << "box closed";
    // Backspace and Left take digits back; a lone zero stays.
    Press('l', {'0', Backspace, '3', Left, '5', Backspace, Backspace, Backspace, Enter});
    // Nine keys were read, so the seventh picture from the end is the one taken as '3' was read,
    // right after the first Backspace: the zero is still there.
    EXPECT_EQ(screens_[screens_.size() - 7][14].substr(48, 2), "0 ");
    EXPECT_EQ(screens_.back()[14].substr(48, 2), "0 ");
    EXPECT_EQ(bios::GetCell(14, 48).attr, kTextAttr) << "Enter on zero is Home";
    // Enter before any digit only closes the box.
    Press('l', {Enter});
    // Still the one beep of the sixth digit, as beeps_ adds up over the test. Taking back from a
    // lone zero and Enter on an empty field are both silent.
    EXPECT_EQ(beeps_, 1);
}

TEST_F(Viewer, KeyBoxForF1AndWrongKeys) {
    Open(kDocument);
    // No box keys are given, so the key box must not read any itself: it stays on the screen while
    // the next commands come in through Command.
    Press(F1);
    const char* rows[] = {
        "\xC9\xCD\xCD Valid Keystrokes \xCD\xCD\xBB", "\xBA Browse: \x18 \x19 PgUp PgDn\xBA",
        "\xBA             Home End \xBA",            "\xBA Go to a line: L      \xBA",
        "\xBA Go to a page: P      \xBA",            "\xBA Print Text:    Alt-P \xBA",
        "\xBA Make Txt File: Alt-F \xBA",            "\xBA Help: F1   Quit: ESC \xBA",
        "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC"};
    for (int r = 0; r < 9; ++r) {
        EXPECT_EQ(RowText(10 + r).substr(28, 24), rows[r]) << "row " << r;
        EXPECT_EQ(bios::GetCell(10 + r, 40).attr, kKeyBoxAttr);
    }
    EXPECT_EQ(beeps_, 0);
    Press('x');
    Press(F3);
    // One beep for each of the two keys that mean nothing to the viewer.
    EXPECT_EQ(beeps_, 2);
    Press(Down);  // any movement closes it and the document comes back
    for (int row = 0; row < 25; ++row) EXPECT_EQ(Trimmed(RowText(row)), "L" + std::to_string(row + 2));
    EXPECT_EQ(bios::GetCell(14, 40).attr, kTextAttr);
}

// An open key box does not hold Esc back: the first one already ends the viewer. Compare the
// output box in the next test, which uses one up.
TEST_F(Viewer, EscEndsWithTheScreenCleared) {
    Open(kDocument);
    Press(F1);
    EXPECT_FALSE(Press(Esc));
    EXPECT_EQ(RowText(12), std::string(80, ' '));
    EXPECT_EQ(bios::GetCell(12, 40).attr, kExitAttr);
}

// Three Esc keys are needed: the first is read inside the prompt, the second reaches Command and
// is used up there, and the third ends the viewer.
TEST_F(Viewer, EscAfterAnOutputBoxOnlyClosesIt) {
    Open(kDocument);
    EXPECT_TRUE(Press(AltF, {Esc}));  // prompt left with Esc
    EXPECT_TRUE(Press(Esc));
    EXPECT_FALSE(Press(Esc));
}

// A TAB goes to the next multiple of 8, so b lands in column 8; from column 77 the next stop is
// 80, past the row, and Z is not drawn. A line of 90 is cut at 80, not wrapped. The bytes E9h and
// 7Fh show as blanks, and a CR alone ends a line.
TEST_F(Viewer, LineDrawing) {
    std::string longLine(90, 'x');
    Open("a\tb\r\n" + std::string(77, '.') + "\tZ\r\n" + longLine + "\r\nz\xE9z\x7Fz\rcr\r\n");
    EXPECT_EQ(Trimmed(RowText(0)), "a       b");
    EXPECT_EQ(Trimmed(RowText(1)), std::string(77, '.'));  // a TAB at column 77 ends it
    EXPECT_EQ(RowText(2), std::string(80, 'x'));
    EXPECT_EQ(Trimmed(RowText(3)), "z z z");
    EXPECT_EQ(Trimmed(RowText(4)), "cr");
}

TEST_F(Viewer, ShortDocumentLeavesBlankRowsAndCannotMove) {
    Open(NumberedDocument(10, {5}));
    EXPECT_EQ(Trimmed(RowText(9)), "L10");
    EXPECT_EQ(RowText(4), std::string(80, '\xC4'));
    for (int row = 10; row < 25; ++row) EXPECT_EQ(RowText(row), std::string(80, ' ')) << row;
    for (uint16_t key : {Down, PgDn, End, Up, PgUp, Home}) Press(key);
    EXPECT_EQ(Trimmed(RowText(0)), "L1");
    EXPECT_EQ(Trimmed(RowText(10)), "");
    Press('l', Typed("5"));
    Press('p', Typed("2"));
    EXPECT_EQ(Top(), 1);
    EXPECT_EQ(beeps_, 0);
}

class MakeFile : public Viewer {
  protected:
    void SetUp() override {
        // Saved before the change, because the current directory belongs to the whole process and
        // TearDown must put it back for later tests. Working in a fresh directory lets the tests
        // type short relative names.
        oldDir_ = std::filesystem::current_path();
        dir_ = testsupport::MakeTempDir();
        std::filesystem::current_path(dir_);
        Open(kDocument);
    }
    void TearDown() override { std::filesystem::current_path(oldDir_); }
    // The expected file contents, cut from the framed bytes by the block's own start and length,
    // not taken from the source text.
    std::string BlockText() const {
        return std::string(doc_.bytes.begin() + doc_.block.textStart,
                           doc_.bytes.begin() + doc_.block.textStart + doc_.block.textLength);
    }
    std::filesystem::path oldDir_;
    std::string dir_;
};

TEST_F(MakeFile, WritesTheTextBlockUnderTheUpperCaseName) {
    std::filesystem::create_directory(dir_ + "/SUB");
    // The typed name is turned to upper case and its backslash separates directories, so
    // sub\out.txt is written as SUB/OUT.TXT. SUB has to exist beforehand.
    EXPECT_TRUE(Press(AltF, Typed("sub\\out.txt")));
    std::string written = testsupport::ReadFile(dir_ + "/SUB/OUT.TXT");
    EXPECT_EQ(written, BlockText());
    // The text ends with the CR LF of L100 and one more.
    EXPECT_EQ(written.substr(written.size() - 4), "\r\n\r\n");
    EXPECT_EQ(RowText(13).substr(29, 25), "\xBA Text file created OK  \xBA");
    EXPECT_EQ(beeps_, 0);
    // The box stays until a movement; Esc right after only closes it.
    EXPECT_TRUE(Press(Esc));
    EXPECT_EQ(Trimmed(RowText(13)), "L14");
}

// A symlink keeps standing, its file replaced; a device is written as it is.
TEST_F(MakeFile, WritesWhatTheNameStandsFor) {
    std::filesystem::create_directory(dir_ + "/SUB");
    testsupport::WriteFile(dir_ + "/SUB/REAL.TXT", "old");
    // The link's target is relative and so is resolved from the link's own directory, dir_.
    std::filesystem::create_symlink("SUB/REAL.TXT", dir_ + "/LINK.TXT");
    EXPECT_TRUE(Press(AltF, Typed("link.txt")));
    EXPECT_EQ(RowText(13).substr(29, 25), "\xBA Text file created OK  \xBA");
    EXPECT_TRUE(std::filesystem::is_symlink(dir_ + "/LINK.TXT"));
    EXPECT_EQ(testsupport::ReadFile(dir_ + "/SUB/REAL.TXT"), BlockText());
    // Uses up the Esc that the result box takes, so the next command starts from the plain
    // document.
    Press(Esc);
    EXPECT_TRUE(Press(AltF, Typed("/dev/null")));
    EXPECT_EQ(RowText(13).substr(29, 25), "\xBA Text file created OK  \xBA");
    EXPECT_EQ(beeps_, 0);
}

TEST_F(MakeFile, NameFieldRules) {
    // 21 characters fit, a 22nd and a blank beep; Backspace takes one back.
    std::vector<uint16_t> keys = Typed(std::string(21, 'a'), Backspace);
    // Backspace left 20 characters, so this one fits as the 21st. The 'c' after it is the 22nd and
    // gives the first beep, the blank the second.
    keys.push_back('b');
    keys.push_back('c');
    keys.push_back(Space);
    keys.push_back(Esc);
    Press(AltF, keys);
    EXPECT_EQ(beeps_, 2);
    EXPECT_EQ(Trimmed(RowText(14)), "L15") << "Esc closed the box";
}

TEST_F(MakeFile, EmptyNameClosesTheBoxSilently) {
    Press(AltF, {Enter});
    EXPECT_EQ(beeps_, 0);
    EXPECT_EQ(Trimmed(RowText(13)), "L14");
}

// The directories are missing, so creation fails: one beep, and the message appears where the
// success text would stand.
TEST_F(MakeFile, CannotCreate) {
    Press(AltF, Typed("/NO/SUCH/DIR/X"));
    EXPECT_EQ(beeps_, 1);
    EXPECT_EQ(RowText(13).substr(29, 25), "\xBA  Cannot create file:  \xBA");
}

}  // namespace
}  // namespace docviewer

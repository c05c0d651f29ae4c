/*
 * Checks the text screen calls in bios by filling the screen, calling one of them and reading
 * cells back. The fixture gives each row its own letter before every test, so a row that moved
 * still shows where it came from. The expected values are written for 25 rows of 80 columns.
 */
#include <gtest/gtest.h>

#include <platform/TextScreen.h>
#include <string>

namespace {

// Both ends count, so Row(2, 10, 19) gives ten characters.
std::string Row(int row, int from = 0, int to = bios::kTextCols - 1) {
    std::string text;
    for (int col = from; col <= to; ++col) text += static_cast<char>(bios::GetCell(row, col).ch);
    return text;
}

class TextScreen : public ::testing::Test {
protected:
    void SetUp() override {
        bios::ClearText(0x07);
        for (int row = 0; row < bios::kTextRows; ++row) {
            // Row 0 is filled with 'A', row 1 with 'B' and so on to 'Y' in row 24.
            bios::PutText(row, 0, std::string(bios::kTextCols, static_cast<char>('A' + row)).c_str(), 0x1F);
        }
    }
};

TEST_F(TextScreen, ScrollUpMovesTheWindowOnlyAndBlanksTheBottomRow) {
    bios::ScrollUp(2, 10, 5, 19, 0x70);
    // Row 2 began as 'C' and now holds what row 3 had.
    EXPECT_EQ(Row(2, 10, 19), std::string(10, 'D'));
    EXPECT_EQ(Row(4, 10, 19), std::string(10, 'F'));
    EXPECT_EQ(Row(5, 10, 19), std::string(10, ' '));
    EXPECT_EQ(bios::GetCell(5, 10).attr, 0x70);
    EXPECT_EQ(bios::GetCell(5, 9).ch, 'F');   // left of the window
    EXPECT_EQ(bios::GetCell(2, 20).ch, 'C');  // right of it
    EXPECT_EQ(Row(1), std::string(80, 'B'));
    EXPECT_EQ(Row(6), std::string(80, 'G'));
}

TEST_F(TextScreen, ScrollDownOfTheWholeScreenBlanksTheTopRow) {
    bios::ScrollDown(0, 0, 24, 79, 0x1F);
    EXPECT_EQ(Row(0), std::string(80, ' '));
    EXPECT_EQ(Row(1), std::string(80, 'A'));
    EXPECT_EQ(Row(24), std::string(80, 'X'));
}

TEST_F(TextScreen, WindowsReachingPastTheScreenAreClipped) {
    bios::ScrollUp(23, 70, 40, 120, 0x07);
    EXPECT_EQ(Row(23, 70, 79), std::string(10, 'Y'));
    EXPECT_EQ(Row(24, 70, 79), std::string(10, ' '));
    bios::ScrollUp(10, 0, 9, 79, 0x07);  // empty window: nothing moves
    EXPECT_EQ(Row(9), std::string(80, 'J'));
}

TEST_F(TextScreen, PutTextStopsAtTheRightEdgeAndCellsReadBack) {
    bios::PutText(3, 76, "WXYZ12", 0x4E);
    EXPECT_EQ(Row(3, 76, 79), "WXYZ");
    // The two characters that did not fit must not run on into row 4, which still begins with its
    // own 'E'.
    EXPECT_EQ(bios::GetCell(4, 0).ch, 'E');
    EXPECT_EQ(bios::GetCell(3, 79).attr, 0x4E);
    bios::PutCell(0, 0, 0xC9, 0x70);
    EXPECT_EQ(bios::GetCell(0, 0).ch, 0xC9);
    EXPECT_EQ(bios::GetCell(0, 0).attr, 0x70);
    bios::PutCell(25, 0, 'Q', 0x70);  // off the screen: ignored
    EXPECT_EQ(bios::GetCell(25, 0).ch, ' ');
}

TEST_F(TextScreen, CursorParksBelowTheScreen) {
    int row = 0, col = 0;
    bios::SetCursor(25, 0);
    bios::CursorPos(row, col);
    EXPECT_EQ(row, 25);
    bios::SetCursor(40, 90);
    bios::CursorPos(row, col);
    // Row 40 is held to 25, one past the last row, but column 90 is held to 79, the last column.
    EXPECT_EQ(row, 25);
    EXPECT_EQ(col, 79);
}

}  // namespace

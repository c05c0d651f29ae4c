// The 80x25 colour text screen: cells of character (code page 437) and
// attribute, window scrolls, the hardware cursor, read-back.
#pragma once
#include <cstdint>

namespace bios {

constexpr int kTextRows = 25, kTextCols = 80;

struct Cell {
    uint8_t ch;
    uint8_t attr;
};

void TextMode();  // makes the text screen the visible display (the programs' start state)
void PutCell(int row, int col, uint8_t ch, uint8_t attr);
Cell GetCell(int row, int col);
void PutText(int row, int col, const char* text, uint8_t attr);  // writes cells, no wrap past col 79
// Scrolls the window rows top..bottom, columns left..right (inclusive) by
// one row; the freed row is filled with blanks in attr.
void ScrollUp(int top, int left, int bottom, int right, uint8_t attr);
void ScrollDown(int top, int left, int bottom, int right, uint8_t attr);
void ClearText(uint8_t attr);  // all cells blank in attr
void SetCursor(int row, int col);  // row 25 parks it below the screen
void CursorPos(int& row, int& col);

}  // namespace bios

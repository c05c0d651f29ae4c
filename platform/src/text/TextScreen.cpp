#include <platform/TextScreen.h>

#include <algorithm>
#include <array>
#include <platform/Kit.h>

#include "Display.h"
#include "host/Host.h"
#include "text/TextCells.h"

namespace {

constexpr bios::Cell kBlank{' ', 0x07};

struct Screen {
    Screen() { cells.fill(kBlank); }
    std::array<bios::Cell, bios::kTextRows * bios::kTextCols> cells;
    int cursorRow = 0, cursorCol = 0;
} screen;

bool OnScreen(int row, int col) { return row >= 0 && row < bios::kTextRows && col >= 0 && col < bios::kTextCols; }

bios::Cell& At(int row, int col) { return screen.cells[static_cast<size_t>(row) * bios::kTextCols + col]; }

void Changed() { plat::detail::NoteDisplayChanged(); }

// Moves the window's rows by one, up or down; the freed row is blank in attr.
void Scroll(int top, int left, int bottom, int right, uint8_t attr, bool up) {
    top = std::max(top, 0);
    left = std::max(left, 0);
    bottom = std::min(bottom, bios::kTextRows - 1);
    right = std::min(right, bios::kTextCols - 1);
    if (top > bottom || left > right) return;
    if (plat::host::Installed()) plat::host::Current().TextScrolling(top, left, bottom, right, up);
    const int step = up ? 1 : -1;
    const int first = up ? top : bottom, last = up ? bottom : top;
    for (int row = first; row != last; row += step) {
        std::copy_n(&At(row + step, left), right - left + 1, &At(row, left));
    }
    std::fill_n(&At(last, left), right - left + 1, bios::Cell{' ', attr});
    Changed();
}

}  // namespace

namespace plat::detail {

const bios::Cell* TextCells() { return screen.cells.data(); }

}  // namespace plat::detail

namespace bios {

void TextMode() {
    kit::SetMode(kit::kModeText);
    Changed();
}

void PutCell(int row, int col, uint8_t ch, uint8_t attr) {
    if (!OnScreen(row, col)) return;
    At(row, col) = Cell{ch, attr};
    Changed();
}

Cell GetCell(int row, int col) { return OnScreen(row, col) ? At(row, col) : kBlank; }

void PutText(int row, int col, const char* text, uint8_t attr) {
    if (row < 0 || row >= kTextRows) return;
    for (; *text && col < kTextCols; ++text, ++col) {
        if (col >= 0) At(row, col) = Cell{static_cast<uint8_t>(*text), attr};
    }
    Changed();
}

void ScrollUp(int top, int left, int bottom, int right, uint8_t attr) { Scroll(top, left, bottom, right, attr, true); }

void ScrollDown(int top, int left, int bottom, int right, uint8_t attr) {
    Scroll(top, left, bottom, right, attr, false);
}

void ClearText(uint8_t attr) {
    screen.cells.fill(Cell{' ', attr});
    Changed();
}

void SetCursor(int row, int col) {
    screen.cursorRow = std::clamp(row, 0, kTextRows);
    screen.cursorCol = std::clamp(col, 0, kTextCols - 1);
    Changed();
}

void CursorPos(int& row, int& col) {
    row = screen.cursorRow;
    col = screen.cursorCol;
}

}  // namespace bios

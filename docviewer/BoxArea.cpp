// The screen area under the boxes: saved once, put back by CloseBox.
#include "DocumentViewer.h"
#include "platform/TextScreen.h"

namespace docviewer {
namespace {
// The sizes must match savedChars_ and savedAttrs_ in DocumentViewer.h. Columns 28 to 53 just take
// in the number box, 22 wide from column 32.
constexpr int kAreaTop = 10, kAreaLeft = 28, kAreaRows = 9, kAreaCols = 26;
}

void DocumentViewer::SaveBoxArea() {
    // A box opened over another keeps the first save, which holds the text and not the first box.
    if (view_.areaSaved) return;
    for (int r = 0; r < kAreaRows; ++r) {
        for (int c = 0; c < kAreaCols; ++c) {
            bios::Cell cell = bios::GetCell(kAreaTop + r, kAreaLeft + c);
            savedChars_[r][c] = static_cast<char>(cell.ch);
            // One attribute stands for the whole row, so the row must have a single one when
            // saved.
            if (c == kAreaCols - 1) savedAttrs_[r] = cell.attr;
        }
    }
    view_.areaSaved = true;
}

void DocumentViewer::CloseBox() {
    if (!view_.areaSaved) return;
    for (int r = 0; r < kAreaRows; ++r) {
        for (int c = 0; c < kAreaCols; ++c) {
            bios::PutCell(kAreaTop + r, kAreaLeft + c, static_cast<uint8_t>(savedChars_[r][c]), savedAttrs_[r]);
        }
    }
    view_.areaSaved = false;
    view_.helpShown = false;
}

void DocumentViewer::DrawBox(const Box& box) {
    for (size_t r = 0; r < box.rows.size(); ++r) {
        const std::string& row = box.rows[r];
        for (size_t c = 0; c < row.size(); ++c) {
            bios::PutCell(box.row + static_cast<int>(r), box.col + static_cast<int>(c),
                          static_cast<uint8_t>(row[c]), box.attr);
        }
    }
}

}  // namespace docviewer

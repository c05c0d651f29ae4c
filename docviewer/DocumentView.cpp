// Lines, the one-row scroll, stepping and moving the view, Home and End.
#include <algorithm>

#include "DocumentViewer.h"
#include "platform/TextScreen.h"

namespace docviewer {
namespace {
constexpr uint8_t kHorizontalLine = 196;
}

// Keeps a reference to doc, so the block must outlive the viewer.
DocumentViewer::DocumentViewer(const DocumentBlock& doc, ViewerIo io)
    : doc_(doc), text_(doc.text()), io_(std::move(io)) {}

size_t DocumentViewer::Next(size_t p) const {
    return p >= doc_.sentinelLine ? doc_.sentinelLine : NextLine(text_, p);
}

size_t DocumentViewer::Prev(size_t p) const {
    return p <= doc_.dummyLine ? doc_.dummyLine : PrevLine(text_, p);
}

bool DocumentViewer::IsPageBreak(size_t p) const {
    return p < doc_.sentinelLine && IsPageBreakLine(text_, p);
}

size_t DocumentViewer::LinesAfter(size_t p, int n) const {
    for (int i = 0; i < n; ++i) p = Next(p);
    return p;
}

size_t DocumentViewer::LineStart(int n) const {
    return n <= 0 ? doc_.dummyLine : LinesAfter(doc_.dummyLine, n);
}

// Moves the whole screen one row and draws line p in the row that opens. The side comes from
// scrollForward, so callers set it before the first step.
void DocumentViewer::ShowLine(size_t p) {
    int row = view_.scrollForward ? kScreenRows - 1 : 0;
    if (view_.scrollForward) {
        bios::ScrollUp(0, 0, kScreenRows - 1, kScreenCols - 1, kTextAttr);
    } else {
        bios::ScrollDown(0, 0, kScreenRows - 1, kScreenCols - 1, kTextAttr);
    }
    bios::SetCursor(row, 0);
    if (p >= doc_.sentinelLine) return;  // past the end of a short document: a blank row
    if (IsPageBreak(p)) {
        for (int col = 0; col < kScreenCols; ++col) bios::PutCell(row, col, kHorizontalLine, kTextAttr);
        return;
    }
    DrawLineText(row, p);
}

void DocumentViewer::DrawLineText(int row, size_t p) {
    for (int col = 0; col < kScreenCols && p < text_.size(); ++p) {
        uint8_t ch = text_[p];
        if (ch == kCR || ch == kFF) return;
        if (ch == kTab) {
            // The loop header advances p alone; the body moves col. From column 3 a tab goes to 8,
            // from 8 to 16, and from 72 on to 80, which ends the row.
            col = (col / 8 + 1) * 8;
            continue;
        }
        if (ch >= 33 && ch <= 126) bios::PutCell(row, col, ch, kTextAttr);
        ++col;
    }
}

void DocumentViewer::StepForward(bool draw) {
    if (draw) ShowLine(view_.belowBottom);
    view_.topLine += 1;
    view_.belowBottom = Next(view_.belowBottom);
    view_.aboveTop = Next(view_.aboveTop);
    // aboveTop is now the line that just left the top row; if it is a page break, the new top line
    // opens the next page.
    if (IsPageBreak(view_.aboveTop)) view_.topPage += 1;
}

void DocumentViewer::StepBack(bool draw) {
    if (draw) ShowLine(view_.aboveTop);
    // Must come before aboveTop moves: the line entering the top row decides, and a page break
    // there counts as the page before.
    if (IsPageBreak(view_.aboveTop)) view_.topPage -= 1;
    view_.topLine -= 1;
    view_.aboveTop = Prev(view_.aboveTop);
    view_.belowBottom = Prev(view_.belowBottom);
}

// With a page stop a page-break line ends the movement unless it is the
// movement's first line.
void DocumentViewer::MoveForward(int lines, bool pageStop) {
    // Goes first, since scrolling would carry the box away from the place its saved cells belong
    // to.
    CloseBox();
    view_.scrollForward = true;
    for (int i = 0; i < lines; ++i) {
        if (view_.belowBottom > doc_.endLine) return;  // the end is on the screen
        if (pageStop && i > 0 && IsPageBreak(view_.belowBottom)) return;
        StepForward(true);
    }
}

void DocumentViewer::MoveBack(int lines, bool pageStop) {
    CloseBox();
    view_.scrollForward = false;
    for (int i = 0; i < lines; ++i) {
        if (view_.aboveTop == doc_.dummyLine) return;  // the first line is on the screen
        if (pageStop && i > 0 && IsPageBreak(view_.aboveTop)) return;
        StepBack(true);
    }
}

int DocumentViewer::ScreenStepForward() const {
    // A page break just below does not count as one of the 25 rows, so 26 steps bring in the break
    // and a full screen after it.
    return IsPageBreak(view_.belowBottom) ? kScreenRows + 1 : kScreenRows;
}

int DocumentViewer::ScreenStepBack() const {
    return IsPageBreak(view_.aboveTop) ? kScreenRows + 1 : kScreenRows;
}

// Far from the start, jump to the view with line 26 on top and rebuild the
// screen by 25 one-row scrolls.
void DocumentViewer::Home() {
    // The jump leaves topLine and topPage behind; BeginTurn sets both afterwards because lastKey
    // is scan::Home.
    if (view_.aboveTop > anchors_.homeAbove) {
        view_.aboveTop = anchors_.homeAbove;
        view_.belowBottom = anchors_.homeBelow;
    }
    MoveBack(ScreenStepBack(), false);
}

void DocumentViewer::End() {
    if (view_.belowBottom < anchors_.endBelow) {
        view_.aboveTop = anchors_.endAbove;
        view_.belowBottom = anchors_.endBelow;
    }
    MoveForward(ScreenStepForward(), false);
}

void DocumentViewer::Start() {
    int lines = doc_.lineCount;
    anchors_.homeAbove = LineStart(kScreenRows);
    anchors_.homeBelow = LineStart(2 * kScreenRows + 1);
    anchors_.endAbove = LineStart(lines - 2 * kScreenRows);
    anchors_.endBelow = LineStart(std::max(lines - (kScreenRows - 1), 1));

    bios::ClearText(kTextAttr);
    view_.scrollForward = true;
    view_.aboveTop = doc_.dummyLine;
    size_t p = doc_.textStart;
    for (int row = 0; row < kScreenRows; ++row, p = Next(p)) ShowLine(p);
    view_.belowBottom = p;
    // Acts as if Home had been pressed, so that BeginTurn sets topLine to 1 and topPage to the
    // first page.
    view_.lastKey = scan::Home;
    BeginTurn();
}

}  // namespace docviewer

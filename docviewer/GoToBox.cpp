// Go to a line or a page: the number box, the scan and the animation.
#include <algorithm>
#include <string>

#include "Box.h"
#include "DocumentViewer.h"
#include "platform/TextScreen.h"

namespace docviewer {
namespace {

constexpr int kInputRow = 14, kInputCol = 48, kMaxDigits = 5;
constexpr int kCurrentCol = 16;  // in the box
constexpr uint8_t kEsc = 27, kEnter = 13, kBackspace = 8;

std::string CurrentField(int current) {
    std::string field = current > 0 ? std::to_string(current) : "";
    field.resize(kMaxDigits, ' ');
    return field;
}

}  // namespace

Box GoToBox(bool page, int current) {
    constexpr int kWidth = 22;
    std::string word = page ? "page" : "line";
    std::string currentRow = " Current " + word + ":      ";
    currentRow.replace(kCurrentCol - 1, kMaxDigits, CurrentField(current));
    return {12, 32, kGoToAttr,
            {FrameTop(kWidth), FrameRow(currentRow), FrameRow("   Go to " + word + "       "),
             FrameBottom(kWidth, "  Hit ESC to Quit ")}};
}

void DocumentViewer::GoTo(bool page) {
    int current = page ? view_.topPage : view_.topLine;
    SaveBoxArea();
    DrawBox(GoToBox(page, current));
    std::optional<int> target = ReadNumber();
    if (!target) {
        CloseBox();
        return;
    }
    int low = page ? std::max<int>(doc_.firstPage, 0) : 1;
    int high = page ? doc_.pageCount + 1 : doc_.lastTopLine;
    if (*target <= low || *target >= high) {
        view_.lastKey = *target <= low ? scan::Home : scan::End;
        *target <= low ? Home() : End();
        return;
    }
    if (*target == current) {
        CloseBox();
        return;
    }
    ViewState found = view_;
    ScanTo(page, *target, found);
    if (found.topLine > doc_.lastTopLine) {
        // A short last page cannot fill the screen: show the end instead.
        view_.lastKey = scan::End;
        End();
        return;
    }
    size_t remembered = view_.aboveTop;
    bool forward = *target > current;
    view_.aboveTop = found.aboveTop;
    view_.belowBottom = LinesAfter(found.aboveTop, kScreenRows + 1);
    view_.topLine = found.topLine;
    view_.topPage = found.topPage;
    Animate(remembered, forward);
}

// The typed number, or nothing when the box is left with Esc or with
// Enter before any digit.
std::optional<int> DocumentViewer::ReadNumber() {
    int number = 0, digits = 0;
    for (;;) {
        bios::SetCursor(kInputRow, kInputCol + digits);
        uint16_t key = io_.readKey();
        uint8_t ch = key & 0xFF;
        if (ch >= '0' && ch <= '9') {
            if (digits == kMaxDigits) {
                io_.beep();
                continue;
            }
            bios::PutCell(kInputRow, kInputCol + digits, ch, kTypedAttr);
            number = number * 10 + (ch - '0');
            ++digits;
        } else if (ch == kBackspace || key == scan::Left << 8) {
            if (digits == 0 || number == 0) continue;
            number /= 10;
            --digits;
            bios::PutCell(kInputRow, kInputCol + digits, ' ', kGoToAttr);
        } else if (ch == kEsc || (ch == kEnter && digits == 0)) {
            return std::nullopt;
        } else if (ch == kEnter) {
            return number;
        } else {
            io_.beep();
        }
    }
}

// Walks the lines from the top line (or from line 1 when going back)
// counting lines and page breaks until the target line, or the line after
// the target page's page-break line, is the top line.
void DocumentViewer::ScanTo(bool page, int target, ViewState& found) const {
    if (target < (page ? found.topPage : found.topLine)) {
        found.aboveTop = doc_.dummyLine;
        found.topLine = 1;
        found.topPage = doc_.firstPage;
    }
    size_t above = found.aboveTop;
    size_t p = Next(above);  // the top line, number topLine
    while (p < doc_.sentinelLine) {
        if (!page && found.topLine == target) break;
        bool pageBreak = IsPageBreak(p);
        above = p;
        p = Next(p);
        found.topLine += 1;
        if (pageBreak && ++found.topPage == target && page) break;
    }
    found.aboveTop = above;
}

// Steps back (or forward) without drawing towards the old view, at most a
// screen, then scrolls the same number of rows in the search direction.
void DocumentViewer::Animate(size_t remembered, bool forward) {
    view_.scrollForward = forward;
    int steps = 0;
    while (steps < kScreenRows && view_.aboveTop != remembered) {
        forward ? StepBack(false) : StepForward(false);
        ++steps;
    }
    CloseBox();
    for (int i = 0; i < steps; ++i) forward ? StepForward(true) : StepBack(true);
}

}  // namespace docviewer

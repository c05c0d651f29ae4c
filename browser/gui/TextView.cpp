/*
 * Draws an array of text lines row by row, composing each row on page 1 and copying it to page 0
 * in one transfer. Layout has to run before any drawing, because it counts the lines that bound
 * every later lookup. When the bar moves, Sync shifts the rows already on screen for a step of one
 * line and otherwise redraws them all. The font height belongs to the kit, so the entry points
 * that change it put 16 back.
 */
#include "gui/TextView.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "gui/Drawing.h"
#include "platform/Kit.h"

namespace sylvanto {

namespace {
constexpr int kDefaultHeight = 16;
}  // namespace

std::unique_ptr<TextView> TextView::Create(int x1, int y1, int x2, int y2,
                                           const TextViewColours& colours,
                                           const char* const* lines, ScrollBar* bar,
                                           int frameWidth, int characterHeight) {
    return std::unique_ptr<TextView>(new (std::nothrow) TextView(
        x1, y1, x2, y2, colours, lines, bar, frameWidth, characterHeight));
}

TextView::TextView(int x1, int y1, int x2, int y2, const TextViewColours& colours,
                   const char* const* lines, ScrollBar* bar, int frameWidth, int characterHeight)
    : ScrollView(x1, y1, x2, y2, bar), colours_(colours), frame_(frameWidth), lines_(lines),
      characterHeight_(characterHeight) {
    // Inside a constructor this virtual call runs TextView's own Layout, even if a class were
    // derived from it.
    Layout();
}

void TextView::UseCharacterHeight() const {
    if (characterHeight_ != 0) kit::SetFontHeight(characterHeight_);
}

void TextView::Layout() {
    UseCharacterHeight();
    visibleRows_ = kit::YToRow(y2_ - y1_ - 2 * frame_ - kit::FontHeight());
    kit::SetFontHeight(kDefaultHeight);
    lineCount_ = 0;
    while (lines_ != nullptr && lines_[lineCount_] != nullptr) ++lineCount_;
    // With 30 lines and 10 visible rows the last first line is 20; with 5 lines it is 0, not -5.
    maxFirstLine_ = std::max(lineCount_ - visibleRows_, 0);
    if (bar_) {
        bar_->SetMax(maxFirstLine_);
        bar_->SetSteps(1, visibleRows_);
    }
}

void TextView::Draw() {
    UseCharacterHeight();
    HideMouse();
    const int saved = kit::GetColour();
    DrawBevel(colours_.light, colours_.dark, 1, x1_, y1_, x2_, y2_, frame_);
    kit::SetColour(colours_.fill);
    kit::Rect(x1_ + frame_, x2_ - frame_, y1_ + frame_, y2_ - frame_);
    DrawText();
    kit::SetColour(saved);
    kit::SetFontHeight(kDefaultHeight);
    ShowMouse();
    ScrollView::Draw();
}

// Builds the row on page 1 over a copy of what is under it, then puts it back.
void TextView::ComposeRow(int bottom, int line) const {
    const int g = RowHeight();
    const int right = x2_ - frame_;
    kit::SetActivePage(1);
    // Copies g + 1 pixel rows, with the frame and left margin, so that only the part from TextLeft
    // on is repainted.
    kit::TransferRect(x1_, x2_, bottom - g, bottom, x1_, g, 0, 1);
    kit::SetColour(colours_.fill);
    kit::Rect(TextLeft(), right, 0, g);
    kit::SetColour(colours_.text);
    const char* text = Line(line);
    // Past the last line the row comes out as plain fill, which wipes the text that stood there.
    if (text == nullptr) {
        kit::Justify(-1, -1);
        kit::Move(TextLeft(), g);
        kit::Text(" ", 1);
    } else if (text[0] == kCentreMark) {
        kit::Justify(0, -1);
        // Half the inner width from the text's left edge: x1 0, x2 407 and frame 4 give 8 + 200 =
        // 208. The mark itself is skipped.
        kit::Move(TextLeft() + (x2_ - x1_ - 2 * frame_ + 1) / 2, g);
        kit::Text(text + 1, std::min(static_cast<int>(std::strlen(text + 1)), Columns()));
    } else {
        kit::Justify(-1, -1);
        kit::Move(TextLeft(), g);
        kit::Text(text, std::min(static_cast<int>(std::strlen(text)), Columns()));
    }
    kit::Justify(-1, -1);
    kit::TransferRect(x1_, right, 0, g, x1_, bottom, 1, 0);
    kit::SetActivePage(0);
}

// Leaves the font height alone, so Draw and Sync set it before calling.
void TextView::DrawText() {
    HideMouse();
    const int saved = kit::GetColour();
    for (int k = 0; RowFits(k); ++k) {
        const int line = firstLine_ + k;
        ComposeRow(RowBottom(k), line);
        // Tested after composing, so the first row without a line is still blanked; rows below it
        // stay untouched.
        if (Line(line) == nullptr) break;
    }
    kit::SetColour(saved);
    ShowMouse();
}

void TextView::MoveRow(int from, int to, bool throughPage1) const {
    const int g = RowHeight();
    const int left = TextLeft(), right = x2_ - frame_;
    // A row is g pixel rows high: with g 16 and a bottom of 100 it spans 85 to 100.
    const int top = RowBottom(from) - g + 1, bottom = RowBottom(from);
    if (throughPage1) {
        kit::TransferRect(left, right, top, bottom, left, g, 0, 1);
        kit::TransferRect(left, right, 1, g, left, RowBottom(to), 1, 0);
    } else {
        kit::TransferRect(left, right, top, bottom, left, RowBottom(to), 0, 0);
    }
}

void TextView::ShowNextLine() {
    int k = 0;
    // Goes from the top down, so each row is copied up before the next one overwrites it. With
    // three rows, 1 goes to 0 and 2 to 1, and row 2 is composed anew.
    for (; RowFits(k + 1) && Line(firstLine_ + k) != nullptr; ++k) MoveRow(k + 1, k, false);
    ComposeRow(RowBottom(k), firstLine_ + k);
}

void TextView::ShowPreviousLine(int oldFirstLine) {
    int last = -1;
    // Finds the lowest row that held a line and has a row below it to move into; last stays -1
    // when only one row fits, and then nothing moves.
    for (int k = 0; RowFits(k + 1) && Line(oldFirstLine + k) != nullptr; ++k) last = k;
    // Goes from the bottom up, because a move from the top down would overwrite row k + 1 before
    // it was copied.
    for (int k = last; k >= 0; --k) MoveRow(k, k + 1, true);
    ComposeRow(RowBottom(0), firstLine_);
}

void TextView::Sync() {
    const int position = BarPosition();
    if (position == firstLine_) return;
    const int old = firstLine_;
    // Set before the rows are drawn, because the helpers read the new first line from here; only
    // the shift down needs the old one.
    firstLine_ = position;
    if (bar_) bar_->Draw();
    UseCharacterHeight();
    HideMouse();
    const int saved = kit::GetColour();
    if (position == old + 1)
        ShowNextLine();
    else if (position == old - 1)
        ShowPreviousLine(old);
    else
        DrawText();
    kit::SetColour(saved);
    kit::SetFontHeight(kDefaultHeight);
    ShowMouse();
}

}  // namespace sylvanto

/*
 * Keeps the first line equal to the bar's position; Sync stores the new value first, so the redraw
 * starts from it.
 */
#include "gui/ScrollView.h"

namespace sylvanto {

void ScrollView::SetFirstLine(int line) {
    if (line == firstLine_) return;
    firstLine_ = line;
    needsRedraw_ = true;
}

void ScrollView::Sync() {
    const int position = BarPosition();
    if (position == firstLine_) return;
    firstLine_ = position;
    if (bar_) bar_->Draw();
    Draw();
}

}  // namespace sylvanto

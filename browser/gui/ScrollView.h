// A window whose contents follow a vertical scroll bar: it keeps the first
// line shown and its largest value, and follows the bar through Sync.
#pragma once
#include "gui/ScrollBar.h"

namespace sylvanto {

class ScrollView : public ScrollOwner {
  public:
    virtual ~ScrollView() = default;
    ScrollView(const ScrollView&) = delete;
    ScrollView& operator=(const ScrollView&) = delete;

    virtual void SetFirstLine(int line);
    virtual void Layout() = 0;
    virtual void Draw() { needsRedraw_ = false; }
    // Follows the bar: when its position differs from the first line, takes
    // it, redraws the bar and then the view.
    void Sync() override;
    virtual void DrawText() = 0;

    int FirstLine() const { return firstLine_; }
    int MaxFirstLine() const { return maxFirstLine_; }
    bool NeedsRedraw() const { return needsRedraw_; }

  protected:
    ScrollView(int x1, int y1, int x2, int y2, ScrollBar* bar)
        : bar_(bar), x1_(x1), x2_(x2), y1_(y1), y2_(y2) {}
    int BarPosition() const { return bar_ ? bar_->Position() : 0; }

    int firstLine_ = 0;
    int maxFirstLine_ = 0;
    ScrollBar* const bar_;
    bool needsRedraw_ = true;
    const int x1_, x2_, y1_, y2_;
};

}  // namespace sylvanto

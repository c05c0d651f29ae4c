// Lines of text in a sunken framed window, scrolled by a linked bar. Lines
// are cut at the window's width; a line starting with 03h is centred. A
// one-line scroll shifts the rows on the screen and draws only the new one.
#pragma once
#include <memory>

#include "gui/ScrollView.h"

namespace sylvanto {

// In document colour order: fill, light, dark, text, accent (unused here).
struct TextViewColours {
    int fill, light, dark, text, accent;
};

class TextView : public ScrollView {
  public:
    static constexpr char kCentreMark = 0x03;

    // lines ends with a null entry and is not owned; bar may be null.
    // characterHeight 0 means the kit's default of 16. Null when memory runs out.
    static std::unique_ptr<TextView> Create(int x1, int y1, int x2, int y2,
                                            const TextViewColours& colours,
                                            const char* const* lines, ScrollBar* bar,
                                            int frameWidth, int characterHeight);

    // Counts the lines and gives the bar its maximum and steps.
    void Layout() override;
    void Draw() override;
    void Sync() override;
    void DrawText() override;

    int VisibleRows() const { return visibleRows_; }
    int LineCount() const { return lineCount_; }
    // Bottom pixel row of text row k.
    int RowBottom(int k) const { return y1_ + frame_ + RowHeight() + 4 + k * RowHeight(); }

  private:
    TextView(int x1, int y1, int x2, int y2, const TextViewColours& colours,
             const char* const* lines, ScrollBar* bar, int frameWidth, int characterHeight);

    int RowHeight() const { return characterHeight_ == 0 ? 16 : characterHeight_; }
    int Columns() const { return (x2_ - x1_ - 2 * frame_) / 8; }
    int TextLeft() const { return x1_ + frame_ + 4; }
    bool RowFits(int k) const { return RowBottom(k) <= y2_ - frame_; }
    const char* Line(int i) const { return i >= 0 && i < lineCount_ ? lines_[i] : nullptr; }
    void UseCharacterHeight() const;
    void ComposeRow(int bottom, int line) const;
    // Copies the text part of row from onto row to, through page 1 if asked.
    void MoveRow(int from, int to, bool throughPage1) const;
    // The first line moved down or up by one: shift the rows, draw the new one.
    void ShowNextLine();
    void ShowPreviousLine(int oldFirstLine);

    const TextViewColours colours_;
    const int frame_;
    const char* const* const lines_;
    const int characterHeight_;
    int lineCount_ = 0;
    int visibleRows_ = 0;
};

}  // namespace sylvanto

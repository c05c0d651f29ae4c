// A raised panel with a centred title and a sunken bar that fills from the
// left as a long operation advances. The owner updates it; it reads no input.
#pragma once
#include <cstdint>
#include <memory>

namespace sylvanto {

class ProgressBox {
  public:
    // The title is copied. Null when memory runs out.
    static std::unique_ptr<ProgressBox> Create(int x1, int y1, int x2, int y2, int faceColour,
                                               int lightColour, int darkColour, int textColour,
                                               const char* title, uint32_t total);
    virtual ~ProgressBox() = default;
    ProgressBox(const ProgressBox&) = delete;
    ProgressBox& operator=(const ProgressBox&) = delete;

    void Draw() const;
    // current = amount, at most the total; redraws the bar.
    void SetProgress(uint32_t amount);
    uint32_t Current() const { return current_; }
    // Right edge of the filled part of the bar.
    int FilledRight() const;

  private:
    ProgressBox(int x1, int y1, int x2, int y2, int faceColour, int lightColour, int darkColour,
                int textColour, std::unique_ptr<char[]>&& title, uint32_t total);
    void DrawBar() const;

    const uint32_t total_;
    uint32_t current_ = 0;
    mutable int drawnRight_ = -1;  // right edge of the fill on screen, -1 before the first draw
    const int x1_, x2_, y1_, y2_;
    const int face_, light_, dark_, text_;
    const std::unique_ptr<char[]> title_;
};

}  // namespace sylvanto

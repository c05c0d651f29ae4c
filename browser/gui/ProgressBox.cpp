#include "gui/ProgressBox.h"

#include <cstring>
#include <new>

#include "gui/Drawing.h"
#include "platform/Kit.h"

namespace sylvanto {

std::unique_ptr<ProgressBox> ProgressBox::Create(int x1, int y1, int x2, int y2, int faceColour,
                                                 int lightColour, int darkColour, int textColour,
                                                 const char* title, uint32_t total) {
    const char* text = title ? title : "";
    const size_t size = std::strlen(text) + 1;
    std::unique_ptr<char[]> copy(new (std::nothrow) char[size]);
    if (!copy) return nullptr;
    std::memcpy(copy.get(), text, size);
    return std::unique_ptr<ProgressBox>(new (std::nothrow) ProgressBox(
        x1, y1, x2, y2, faceColour, lightColour, darkColour, textColour, std::move(copy), total));
}

ProgressBox::ProgressBox(int x1, int y1, int x2, int y2, int faceColour, int lightColour,
                         int darkColour, int textColour, std::unique_ptr<char[]>&& title,
                         uint32_t total)
    : total_(total), x1_(x1), x2_(x2), y1_(y1), y2_(y2), face_(faceColour), light_(lightColour),
      dark_(darkColour), text_(textColour), title_(std::move(title)) {}

void ProgressBox::Draw() const {
    const int saved = kit::GetColour();
    HideMouse();
    kit::SetColour(face_);
    kit::Rect(x1_, x2_, y1_, y2_);
    DrawBevel(light_, dark_, 0, x1_, y1_, x2_, y2_, 2);
    kit::Move((x2_ - x1_) / 2 + x1_, y1_ + 10);
    kit::SetColour(text_);
    kit::Justify(0, 0);
    kit::SetFontHeight(16);
    kit::Text(title_.get(), static_cast<int>(std::strlen(title_.get())));
    kit::Justify(-1, -1);
    DrawBar();
    kit::SetColour(saved);
    ShowMouse();
}

// The fill only grows, so a step that moves its edge by less than a pixel
// leaves the screen as it is.
void ProgressBox::SetProgress(uint32_t amount) {
    current_ = amount > total_ ? total_ : amount;
    if (FilledRight() != drawnRight_) DrawBar();
}

// A total of 0 counts as complete. The product is taken in 64 bits so that
// totals of many megabytes still give the right share.
int ProgressBox::FilledRight() const {
    const uint64_t length = static_cast<uint64_t>(x2_ - x1_ - 28);
    const uint64_t filled = total_ == 0 ? length : current_ * length / total_;
    return x1_ + 14 + static_cast<int>(filled);
}

void ProgressBox::DrawBar() const {
    HideMouse();
    const int saved = kit::GetColour();
    DrawBevel(light_, dark_, 1, x1_ + 12, y2_ - 32, x2_ - 12, y2_ - 12, 2);
    kit::SetColour(text_);
    drawnRight_ = FilledRight();
    kit::Rect(x1_ + 14, drawnRight_, y2_ - 30, y2_ - 14);
    kit::SetColour(saved);
    ShowMouse();
}

}  // namespace sylvanto

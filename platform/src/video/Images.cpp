// Screen images (one byte a pixel, rows top to bottom) and pixel runs, each
// placed with its lower-left corner at the graphics cursor.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "VideoState.h"
#include "platform/Dos.h"

namespace kit {

using plat::detail::ClipRect;
using plat::detail::Video;
using plat::detail::VideoState;

namespace {

// Area of an image of width x height at the cursor, limited to bounds.
bool ImageArea(int width, int height, const ClipRect& bounds, ClipRect& area) {
    const VideoState& v = Video();
    area = {v.cursorX, v.cursorX + width - 1, v.cursorY - height + 1, v.cursorY};
    return width > 0 && height > 0 && plat::detail::Intersect(area, bounds);
}

void PutImageWithin(const uint8_t* buffer, int width, int height, const ClipRect& bounds) {
    VideoState& v = Video();
    uint8_t* page = v.Active();
    ClipRect area;
    if (!page || !buffer || !ImageArea(width, height, bounds, area)) return;
    int left = v.cursorX, top = v.cursorY - height + 1;
    size_t count = static_cast<size_t>(area.x2 - area.x1 + 1);
    for (int y = area.y1; y <= area.y2; ++y) {
        const uint8_t* from = buffer + static_cast<size_t>(y - top) * static_cast<size_t>(width) + (area.x1 - left);
        uint8_t* to = page + static_cast<size_t>(y) * static_cast<size_t>(v.width) + area.x1;
        if (v.colours == 256) {
            std::memcpy(to, from, count);
        } else {
            for (size_t i = 0; i < count; ++i) to[i] = from[i] & v.colourMask;
        }
    }
    v.Touched(v.active);
}

// Lays pixel runs from (x, y) rightwards, wrapping to the left of the row
// above at the image's right edge, keeping to bounds. Most runs in pictures
// are a few pixels long, where a call to memset costs more than the bytes:
// a row is gathered in a buffer with whole 16-byte stores (the slack after
// the row takes what spills over; the next run writes over the rest) and
// goes to the page when it is complete.
class RunCursor {
  public:
    RunCursor(uint8_t* page, int pageWidth, const ClipRect& bounds, int left, int width, int top)
        : page_(page), pageWidth_(pageWidth), bounds_(bounds), left_(left), width_(width), y_(top),
          row_(static_cast<size_t>(width) + kSlack) {}

    bool Done() const { return y_ < 0; }

    void Lay(uint8_t colour, int count) {
        const uint64_t eight = 0x0101010101010101ull * colour;
        while (count > 0 && y_ >= 0) {
            const int span = std::min(count, width_ - x_);
            uint8_t* at = row_.data() + x_;
            if (span <= static_cast<int>(kSlack)) {
                std::memcpy(at, &eight, 8);
                std::memcpy(at + 8, &eight, 8);
            } else {
                std::memset(at, colour, static_cast<size_t>(span));
            }
            count -= span;
            x_ += span;
            if (x_ == width_) {
                Flush();
                x_ = 0;
                --y_;
            }
        }
    }

    // Puts the laid part of an unfinished last row on the page.
    void Finish() {
        if (x_ > 0 && y_ >= 0) Flush();
    }

  private:
    static constexpr size_t kSlack = 16;

    void Flush() {
        if (y_ < bounds_.y1 || y_ > bounds_.y2) return;
        const int from = std::max(left_, bounds_.x1), to = std::min(left_ + x_ - 1, bounds_.x2);
        if (from > to) return;
        std::memcpy(page_ + static_cast<size_t>(y_) * static_cast<size_t>(pageWidth_) + from,
                    row_.data() + (from - left_), static_cast<size_t>(to - from + 1));
    }

    uint8_t* page_;
    int pageWidth_;
    ClipRect bounds_;
    int left_, width_, x_ = 0, y_;
    std::vector<uint8_t> row_;
};

}  // namespace

long ImageSize(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    return static_cast<long>(width) * height;
}

void GetImage(uint8_t* buffer, int width, int height) {
    VideoState& v = Video();
    const uint8_t* page = v.Active();
    if (!buffer || width <= 0 || height <= 0) return;
    std::memset(buffer, 0, static_cast<size_t>(ImageSize(width, height)));
    ClipRect area;
    if (!page || !ImageArea(width, height, v.Screen(), area)) return;
    int left = v.cursorX, top = v.cursorY - height + 1;
    size_t count = static_cast<size_t>(area.x2 - area.x1 + 1);
    for (int y = area.y1; y <= area.y2; ++y)
        std::memcpy(buffer + static_cast<size_t>(y - top) * static_cast<size_t>(width) + (area.x1 - left),
                    page + static_cast<size_t>(y) * static_cast<size_t>(v.width) + area.x1, count);
}

void PutImage(const uint8_t* buffer, int width, int height) {
    PutImageWithin(buffer, width, height, Video().Screen());
}

void PutImageClipped(const uint8_t* buffer, int width, int height) {
    PutImageWithin(buffer, width, height, Video().clip);
}

void ShowRuns(const uint8_t* runs, int runCount, int width) {
    VideoState& v = Video();
    uint8_t* page = v.Active();
    if (!page || !runs || runCount <= 0 || width <= 0) return;
    RunCursor cursor(page, v.width, v.Screen(), v.cursorX, width, v.cursorY);
    const uint8_t mask = v.colourMask;
    for (int i = 0; i < runCount && !cursor.Done(); ++i) cursor.Lay(runs[2 * i] & mask, runs[2 * i + 1]);
    cursor.Finish();
    v.Touched(v.active);
}

int ShowRunFile(const char* path, int width) {
    auto file = dos::File::Open(dos::ResolvePath(path ? path : ""), dos::Mode::Read);
    if (!file) return -1;
    long size = file->Size();
    std::vector<uint8_t> runs(static_cast<size_t>(std::max(0L, size)));
    long got = runs.empty() ? 0 : file->Read(runs.data(), size);
    if (got < 0) return -1;
    ShowRuns(runs.data(), static_cast<int>(got / 2), width);
    return 0;
}

void SetImageBuffer(uint8_t*, unsigned) {}

}  // namespace kit

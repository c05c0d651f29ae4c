// Screen images (one byte a pixel, rows top to bottom) and pixel runs, each
// placed with its lower-left corner at the graphics cursor.
#include <algorithm>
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

// Lays count pixels of one colour from (x, y) rightwards, wrapping to the
// left of the row above at the image's right edge.
struct RunCursor {
    int left, width, x, y;
    void Lay(uint8_t* page, const ClipRect& bounds, uint8_t colour, int count) {
        const VideoState& v = Video();
        while (count > 0) {
            int span = std::min(count, left + width - x);
            if (y >= bounds.y1 && y <= bounds.y2) {
                int from = std::max(x, bounds.x1), to = std::min(x + span - 1, bounds.x2);
                if (from <= to)
                    std::memset(page + static_cast<size_t>(y) * static_cast<size_t>(v.width) + from, colour,
                                static_cast<size_t>(to - from + 1));
            }
            count -= span;
            x += span;
            if (x == left + width) x = left, --y;
        }
    }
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
    RunCursor cursor{v.cursorX, width, v.cursorX, v.cursorY};
    ClipRect bounds = v.Screen();
    for (int i = 0; i < runCount && cursor.y >= 0; ++i)
        cursor.Lay(page, bounds, runs[2 * i] & v.colourMask, runs[2 * i + 1]);
    v.Touched(v.active);
}

int ShowRunFile(const char* path, int width) {
    auto file = dos::File::Open(dos::ResolvePath(path ? path : ""), dos::Mode::Read);
    if (!file) return -1;
    // A run covers at least one pixel: runs past a screenful are never laid,
    // so a huge file is read no further.
    long screenful = 2L * Video().width * Video().height;
    long size = std::min(file->Size(), screenful);
    std::vector<uint8_t> runs(static_cast<size_t>(std::max(0L, size)));
    long got = runs.empty() ? 0 : file->Read(runs.data(), size);
    if (got < 0) return -1;
    ShowRuns(runs.data(), static_cast<int>(got / 2), width);
    return 0;
}

void SetImageBuffer(uint8_t*, unsigned) {}

}  // namespace kit

// The graphics cursor, points, and solid and dashed lines (Bresenham, both
// end points drawn), by the logic function.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "VideoState.h"

namespace kit {

using plat::detail::FillArea;
using plat::detail::PlotPixel;
using plat::detail::Video;
using plat::detail::VideoState;

namespace {

// Walks the line from the cursor to (x, y), calling plot(x, y) for each
// pixel in order, and leaves the cursor at the end.
template <typename Plot>
void WalkLine(int x, int y, Plot plot) {
    VideoState& v = Video();
    int x0 = v.cursorX, y0 = v.cursorY;
    int dx = std::abs(x - x0), dy = -std::abs(y - y0);
    int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        plot(x0, y0);
        if (x0 == x && y0 == y) break;
        int twice = 2 * error;
        if (twice >= dy) error += dy, x0 += sx;
        if (twice <= dx) error += dx, y0 += sy;
    }
    v.cursorX = x;
    v.cursorY = y;
}

}  // namespace

void Move(int x, int y) {
    Video().cursorX = x;
    Video().cursorY = y;
}
void MoveRel(int dx, int dy) { Move(Video().cursorX + dx, Video().cursorY + dy); }
int CursorX() { return Video().cursorX; }
int CursorY() { return Video().cursorY; }

void Point(int x, int y) {
    VideoState& v = Video();
    if (uint8_t* page = v.Active()) {
        PlotPixel(page, x, y);
        v.Touched(v.active);
    }
}

int GetPixel(int x, int y) {
    VideoState& v = Video();
    const uint8_t* page = v.Active();
    if (!page || !v.Inside(x, y)) return 0;
    return page[static_cast<size_t>(y) * static_cast<size_t>(v.width) + static_cast<size_t>(x)];
}

void LineTo(int x, int y) {
    VideoState& v = Video();
    uint8_t* page = v.Active();
    if (!page) return Move(x, y);
    if (y == v.cursorY) {  // a row: one fill
        FillArea({v.cursorX, x, y, y}, true);
        v.cursorX = x;
        return;
    }
    WalkLine(x, y, [page](int px, int py) { PlotPixel(page, px, py); });
    v.Touched(v.active);
}

void LineRel(int dx, int dy) { LineTo(Video().cursorX + dx, Video().cursorY + dy); }

void DashTo(int x, int y, uint16_t pattern) {
    VideoState& v = Video();
    uint8_t* page = v.Active();
    if (!page) return Move(x, y);
    WalkLine(x, y, [page, &pattern](int px, int py) {
        if (pattern & 0x8000) PlotPixel(page, px, py);
        pattern = static_cast<uint16_t>(pattern << 1 | pattern >> 15);
    });
    v.Touched(v.active);
}

void DashRel(int dx, int dy, uint16_t pattern) { DashTo(Video().cursorX + dx, Video().cursorY + dy, pattern); }

}  // namespace kit

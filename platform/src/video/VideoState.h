// The graphics kit's state: pages of indexed pixels, DAC and attribute
// registers, and the drawing state. Shared by the kit's source files.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "PageMemory.h"
#include "platform/Kit.h"

namespace plat::detail {

struct ClipRect {
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

struct VideoState {
    int mode = kit::kModeText;
    int width = 640, height = 480, colours = 16;
    uint8_t colourMask = 15;  // pixel values of the mode
    std::array<PageBytes, kit::kMaxPages> pages;  // empty: not allocated
    uint8_t dac[256][3] = {};
    uint8_t attributes[16] = {};
    int colour = 0;
    int cursorX = 0, cursorY = 0;
    ClipRect clip;
    int justifyH = -1, justifyV = -1;
    int logic = kit::kLogicReplace;
    int fontHeight = 16;
    int boxLeftRight = 1, boxTopBottom = 1;
    int active = 0, visual = 0, hidden = 0;

    VideoState();
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    bool HasPage(int page) const { return page >= 0 && page < kit::kMaxPages && !pages[page].empty(); }
    uint8_t* Page(int page) { return HasPage(page) ? pages[page].data() : nullptr; }
    uint8_t* Active() { return Page(active); }
    uint8_t Ink() const { return static_cast<uint8_t>(colour) & colourMask; }
    ClipRect Screen() const { return {0, width - 1, 0, height - 1}; }
    // Drawing on the page on show makes the backends present again.
    void Touched(int page) const;
};

inline VideoState& Video() {
    static VideoState state;
    return state;
}

// Rectangle a intersected with b; false when empty.
bool Intersect(ClipRect& a, const ClipRect& b);
// Fills a rectangle of the active page with the current colour by the logic function.
void FillArea(ClipRect area, bool useLogic);
// Plots one pixel of the active page by the logic function (page-clipped).
inline void PlotPixel(uint8_t* page, int x, int y) {
    VideoState& v = Video();
    if (!v.Inside(x, y)) return;
    uint8_t& pixel = page[static_cast<size_t>(y) * static_cast<size_t>(v.width) + static_cast<size_t>(x)];
    pixel = v.logic == kit::kLogicXor ? pixel ^ v.Ink() : v.Ink();
}

}  // namespace plat::detail

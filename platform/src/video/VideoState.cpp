// The kit's single state, and the view of it the backends present.
#include "VideoState.h"

#include <algorithm>
#include <cstring>

#include "Display.h"

namespace plat::detail {

VideoState::VideoState() {
    // Only pages 0 and 1 get bytes at the start, 640 * 480 = 307200 zeros each. A page left empty
    // fails HasPage(), and Page() then gives null.
    for (int page : {0, 1}) pages[page].assign(static_cast<size_t>(width) * height, 0);
    clip = Screen();
}

void VideoState::Touched(int page) const {
    if (page == visual && mode != kit::kModeText) NoteDisplayChanged();
}

bool Intersect(ClipRect& a, const ClipRect& b) {
    a.x1 = std::max(a.x1, b.x1);
    a.x2 = std::min(a.x2, b.x2);
    a.y1 = std::max(a.y1, b.y1);
    a.y2 = std::min(a.y2, b.y2);
    // Edges are inclusive, so x1 == x2 is still one pixel wide; a disjoint pair leaves a with
    // crossed edges.
    return a.x1 <= a.x2 && a.y1 <= a.y2;
}

DisplayView CurrentDisplay() {
    VideoState& v = Video();
    DisplayView view;
    view.text = v.mode == kit::kModeText;
    view.width = v.width;
    view.height = v.height;
    view.pixels = v.Page(v.visual);
    for (int value = 0; value < 256; ++value) {
        // Up to 16 colours, the low four bits pick an attribute register that names the DAC entry:
        // value 0x13 uses attributes[3].
        int dacIndex = v.colours <= 16 ? v.attributes[value & 15] : value;
        std::memcpy(view.rgb[value], v.dac[dacIndex], 3);
    }
    return view;
}

}  // namespace plat::detail

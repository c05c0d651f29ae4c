#include "Glyph.h"

#include "Draw.h"

namespace tallix {
namespace {

// Lit segments 0..7 of each code, left to right.
constexpr const char* kGlyphSegments[kGlyphCount] = {
    "10111110",  // 0
    "00001010",  // 1
    "11101100",  // 2
    "11101010",  // 3
    "01011010",  // 4
    "11110010",  // 5
    "11110110",  // 6
    "10011010",  // 7, with its upper-left bar
    "11111110",  // 8
    "11111010",  // 9
    "00000001",  // point
    "11110100",  // E
    "01000000",  // minus
    "01000100",  // r
    "01100110",  // o
    "10110100",  // C
    "00000000",  // blank
};

struct Stroke {
    int x1, y1, x2, y2;
};

// Three one-pixel lines per segment, as offsets from the origin.
constexpr int kGlyphHalfHeight = 13;  // the glyph is 13 wide, 2 x 13 high
constexpr Stroke kSegmentStrokes[7][3] = {
    {{1, 0, 12, 0}, {2, 1, 11, 1}, {3, 2, 10, 2}},          // top
    {{2, 12, 11, 12}, {1, 13, 12, 13}, {2, 14, 11, 14}},    // middle
    {{1, 26, 12, 26}, {2, 25, 11, 25}, {3, 24, 10, 24}},    // bottom
    {{0, 1, 0, 12}, {1, 2, 1, 11}, {2, 3, 2, 10}},          // upper left
    {{13, 1, 13, 12}, {12, 2, 12, 11}, {11, 3, 11, 10}},    // upper right
    {{0, 14, 0, 25}, {1, 15, 1, 24}, {2, 16, 2, 23}},       // lower left
    {{13, 14, 13, 25}, {12, 15, 12, 24}, {11, 16, 11, 23}}, // lower right
};

// The point spans x = W/2 - 1 .. W/2 + 2 (5.5 .. 8.5, halves to even) and
// y = 2H - 2 .. 2H, inside the bottom bar.
constexpr int kPointLeft = 6, kPointRight = 8;
constexpr int kPointTop = 2 * kGlyphHalfHeight - 2, kPointBottom = 2 * kGlyphHalfHeight;

}  // namespace

bool SegmentLit(int code, int segment) { return kGlyphSegments[code][segment] == '1'; }

void DrawGlyph(int code, int x, int y, int colour) {
    int ox = x + kGlyphOffsetX, oy = y + kGlyphOffsetY;
    for (int segment = 0; segment < kSegmentPoint; ++segment) {
        int c = SegmentLit(code, segment) ? colour : colour - 8;
        for (const Stroke& s : kSegmentStrokes[segment]) DrawLine(ox + s.x1, oy + s.y1, ox + s.x2, oy + s.y2, c);
    }
    if (SegmentLit(code, kSegmentPoint))
        DrawBox(ox + kPointLeft, oy + kPointTop, ox + kPointRight, oy + kPointBottom, colour);
}

}  // namespace tallix

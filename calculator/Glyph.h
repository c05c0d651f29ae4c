// Seven-segment glyphs with a decimal point. Unlit segments are drawn in
// the dim colour (colour - 8); an unlit point is not drawn.
#pragma once

namespace tallix {

// Glyph codes beyond the digits 0..9.
constexpr int kGlyphPoint = 10, kGlyphE = 11, kGlyphMinus = 12, kGlyphR = 13, kGlyphO = 14,
              kGlyphC = 15, kGlyphBlank = 16;
constexpr int kGlyphCount = 17;

// Segments: 0 top, 1 middle, 2 bottom, 3 upper left, 4 upper right,
// 5 lower left, 6 lower right, 7 point.
constexpr int kSegmentCount = 8, kSegmentPoint = 7;
bool SegmentLit(int code, int segment);

// The glyph's origin is (x + 14, y + 27); it covers 14 x 27 pixels from there.
constexpr int kGlyphOffsetX = 14, kGlyphOffsetY = 27;
void DrawGlyph(int code, int x, int y, int colour);

}  // namespace tallix

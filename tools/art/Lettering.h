// Text for the artwork in the 8x16 video font, read from the seabios VGA
// ROM: plain pinned labels and smooth, scaled display lettering.
#pragma once
#include <string>

#include "Raster.h"

namespace art {

// Loads the font once; false (with a message on stderr) when the ROM is
// missing or holds no recognisable table.
bool LoadVideoFont(const std::string& romPath);
bool GlyphBit(unsigned char ch, int column, int row);

// The text in the font, 8x16 cells, top left at (x, y), pinned to index.
void PinText(Canvas& canvas, int x, int y, const std::string& text, int index);
int TextWidth(const std::string& text, float scale);

// Smooth lettering: the glyphs magnified by scale, their outline rounded by
// interpolating the bitmap; fill(x, y) colours it. Top left at (x, y).
void DrawLettering(Canvas& canvas, float x, float y, const std::string& text, float scale,
                   const std::function<Rgb(float x, float y)>& fill, float alpha = 1);
// The same shape widened by the given radius (for outlines and shadows).
void DrawLetteringHalo(Canvas& canvas, float x, float y, const std::string& text, float scale,
                       float radius, Rgb colour, float alpha = 1);

}  // namespace art

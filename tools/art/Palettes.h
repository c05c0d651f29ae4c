// The two built-in palettes and quantisation of a canvas to palette indexes.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "Raster.h"

namespace art {

// 6-bit red, green, blue per entry.
struct Palette {
    std::vector<uint8_t> rgb;     // entries * 3
    std::vector<int> choosable;   // indexes quantisation may pick
    int Entries() const { return int(rgb.size() / 3); }
    Rgb Colour(int index) const;
};

// The fixed system colours, entries 0-9 and 246-255 of every 256 palette.
bool IsFixedEntry256(int index);
// The mode-18 palette.
Palette Vga16();
// The mode-25 palette: fixed entries with the artwork's ramps in 10-245.
Palette Standard256();
// A 256 palette whose entries 10-245 are ramps through the given colours
// (dark to light each), for pictures that carry their own palette.
Palette Themed256(const std::vector<std::array<Rgb, 3>>& ramps);

// Index of the colour nearest to c among the palette's choosable entries.
class Quantiser {
public:
    explicit Quantiser(const Palette& palette, float ditherSpread);
    int Nearest(Rgb c) const;
    // Ordered dither: pinned pixels keep their index.
    std::vector<uint8_t> Quantise(const Canvas& canvas) const;

private:
    const Palette& palette_;
    float spread_;
    mutable std::vector<int16_t> cache_;  // by 6-bit r, g, b
};

}  // namespace art

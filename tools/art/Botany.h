// Botanical motifs drawn on a canvas: leaves with veins, stems, flowers,
// and whole sprigs grown from a seed.
#pragma once
#include <cstdint>

#include "Raster.h"

namespace art {

struct LeafStyle {
    Rgb base, light, vein;
    float roundness = 0.8f;  // 0 slender, 1 broad
    float alpha = 1;
};

// A leaf from its base point (x, y) along the angle (radians, 0 = right).
void DrawLeaf(Canvas& canvas, float x, float y, float length, float width, float angle,
              const LeafStyle& style);
// A flower of petals around (x, y).
void DrawFlower(Canvas& canvas, float x, float y, float radius, int petals, Rgb petal, Rgb heart,
                float alpha = 1);

struct SprigStyle {
    LeafStyle leaf;
    Rgb stem;
    Rgb petal, heart;
    bool flowers = false;
    float scale = 1;
    float alpha = 1;
};

// A stem curving from (x, y) towards the angle, leaves in pairs along it,
// optionally a flower at its tip; the seed varies its shape.
void DrawSprig(Canvas& canvas, float x, float y, float length, float angle,
               const SprigStyle& style, uint32_t seed);

}  // namespace art

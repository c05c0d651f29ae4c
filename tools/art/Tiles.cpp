// Texture tiles: seamless 64x64 marble for button faces and dialogs.
#include <algorithm>
#include <cmath>

#include "Art.h"
#include "Noise.h"

namespace art {

namespace {

constexpr int kTile = 64;

struct MarbleLook {
    Rgb body, cloud, vein;
    float veinStrength;
    uint32_t seed;
};

// Seamless marble: clouds of two body colours crossed by thin veins.
Canvas MarbleTile(const MarbleLook& look) {
    Canvas canvas(kTile, kTile);
    canvas.Paint([&](int x, int y) {
        const float cloud = Fbm(x, y, 16, 4, look.seed, 4);
        const float vein = Marble(x, y, 16, 2, look.seed + 3, 4);
        const Rgb body = Mix(look.body, look.cloud, std::clamp(cloud * 1.6f - 0.3f, 0.0f, 1.0f));
        return Mix(body, look.vein, vein * look.veinStrength);
    });
    return canvas;
}

// Leaf-vein pattern for the dialog background: marble with fine branching lines.
Canvas LeafTile(const MarbleLook& look) {
    Canvas canvas = MarbleTile(look);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            const float cell = Fbm(x, y, 8, 2, look.seed + 9, 8);
            const float ridge = 1 - std::fabs(cell * 2 - 1);
            if (ridge > 0.93f) canvas.Set(x, y, Mix(canvas.At(x, y), look.vein, 0.35f));
        }
    return canvas;
}

Canvas PlainTile(int index) {
    Canvas canvas(kTile, kTile);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) canvas.Pin(x, y, index);
    return canvas;
}

}  // namespace

pic::Picture TileArt(int slot, int mode) {
    const Palette& palette = ModePalette(mode);
    const bool sixteen = mode == 18;
    switch (slot) {
    case 0:
        if (sixteen) return ToPicture(PlainTile(9), palette);
        return ToPicture(MarbleTile({{44, 44, 42}, {38, 38, 37}, {52, 52, 50}, 0.6f, 11}),
                         palette);
    case 1:
        return ToPicture(sixteen ? MarbleTile({{26, 40, 52}, {32, 44, 54}, {40, 49, 57}, 0.8f, 23})
                                 : MarbleTile({{40, 46, 39}, {35, 41, 34}, {50, 55, 48}, 0.7f, 23}),
                         palette);
    default:
        // Light and low in contrast: dialog texts in black, grey and the accent read on it.
        return ToPicture(sixteen ? LeafTile({{40, 40, 37}, {37, 40, 42}, {33, 41, 49}, 0.5f, 37})
                                 : LeafTile({{53, 56, 50}, {50, 54, 47}, {45, 50, 43}, 0.45f, 37}),
                         palette);
    }
}

}  // namespace art

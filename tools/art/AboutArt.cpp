// The About dialog's art panel (built in) and its small picture (a file).
#include <cmath>

#include "Art.h"
#include "Botany.h"
#include "Noise.h"

namespace art {

namespace {

SprigStyle MeadowSprig(float scale, uint32_t seed) {
    SprigStyle style;
    style.leaf = {{8, 24, 10}, {30, 48, 22}, {4, 14, 6}, 0.55f + 0.3f * Random01(seed, 0, 1)};
    style.stem = {14, 22, 8};
    style.petal = seed % 2 ? Rgb{40, 26, 54} : Rgb{60, 48, 12};
    style.heart = {60, 52, 20};
    style.flowers = seed % 3 != 0;
    style.scale = scale;
    return style;
}

}  // namespace

pic::Picture AboutPanelArt(int mode) {
    constexpr int kWidth = 207, kHeight = 71;
    Canvas canvas(kWidth, kHeight);
    canvas.Paint([](int x, int y) {
        const Rgb sky = Mix(Rgb{34, 46, 54}, Rgb{56, 56, 46}, float(y) / kHeight);
        return Mix(sky, ParchmentAt(x, y, 5), 0.35f);
    });
    for (int i = 0; i < 9; ++i) {
        const float x = 10 + i * 23.5f + Random01(i, 4, 3) * 8;
        DrawSprig(canvas, x, kHeight + 2, 40 + Random01(i, 5, 3) * 26,
                  -1.57f + (Random01(i, 6, 3) - 0.5f) * 0.7f, MeadowSprig(0.7f, 60 + i), 60 + i);
    }
    return ToPicture(canvas, ModePalette(mode));
}

pic::Picture AboutSmallArt(int mode) {
    constexpr int kSize = 100;
    Canvas canvas(kSize, kSize);
    // In 16 colours the ground is the palette's blue-greys, so it stays calm.
    const Rgb dark = mode == 18 ? Rgb{21, 27, 33} : Rgb{30, 44, 34};
    const Rgb light = mode == 18 ? Rgb{38, 48, 57} : Rgb{50, 56, 48};
    canvas.Paint([&](int x, int y) {
        const float d = std::hypot(x - 49.5f, y - 49.5f) / 70;
        return Scale(Mix(dark, light, Marble(x, y, 30, 2, 77)), 1.05f - d * 0.5f);
    });
    const LeafStyle leaf = mode == 18 ? LeafStyle{{5, 12, 5}, {18, 21, 9}, {3, 6, 6}, 0.7f}
                                      : LeafStyle{{6, 26, 10}, {34, 54, 24}, {4, 16, 6}, 0.7f};
    DrawLeaf(canvas, 22, 84, 78, 42, -0.8f, leaf);
    DrawLeaf(canvas, 30, 80, 46, 22, -1.6f, leaf);
    DrawFlower(canvas, 72, 28, 13, 5, {42, 26, 56}, {62, 54, 20});
    return ToPicture(canvas, ModePalette(mode));
}

}  // namespace art

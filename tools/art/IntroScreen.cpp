// The opening screen: the title on a parchment cartouche among leafy,
// flowering sprigs on deep green.
#include <algorithm>
#include <cmath>

#include "Art.h"
#include "Botany.h"
#include "Lettering.h"
#include "Noise.h"

namespace art {

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr float kCartoucheX1 = 40, kCartoucheY1 = 140, kCartoucheX2 = 600, kCartoucheY2 = 322;

Rgb BackgroundAt(int x, int y) {
    const float d = std::hypot((x - 320) / 400.0f, (y - 240) / 320.0f);
    return Scale(HeaderGreenAt(x, y, 3), 1.25f - d * 0.55f);
}

SprigStyle Foliage(uint32_t seed) {
    SprigStyle style;
    style.leaf = {{4, 20, 8}, {28, 50, 20}, {2, 12, 4}, 0.45f + 0.4f * Random01(seed, 1, 2)};
    style.stem = {16, 24, 8};
    static const Rgb petals[] = {{44, 26, 58}, {62, 40, 44}, {62, 52, 14}, {56, 56, 60}};
    style.petal = petals[seed % 4];
    style.heart = {62, 54, 18};
    style.flowers = seed % 3 != 1;
    style.scale = 1.4f;
    return style;
}

void DrawFoliage(Canvas& canvas) {
    struct Growth { float x, y, length, angle; };
    static const Growth growths[] = {
        {-10, 490, 240, -1.05f}, {60, 500, 200, -1.45f}, {150, 495, 150, -1.7f},
        {650, 490, 240, -2.1f},  {580, 500, 200, -1.7f}, {490, 495, 150, -1.45f},
        {-10, -10, 200, 0.65f},  {650, -10, 200, 2.5f},  {320, -20, 120, 1.57f},
        {250, 500, 110, -1.3f},  {390, 500, 110, -1.85f},
    };
    uint32_t seed = 100;
    for (const Growth& g : growths) {
        DrawSprig(canvas, g.x, g.y, g.length, g.angle, Foliage(seed), seed);
        ++seed;
    }
}

// The rounded rectangle of the cartouche, shrunk by inset.
bool InCartouche(float x, float y, float inset = 0) {
    const float r = 26 - inset;
    const float x1 = kCartoucheX1 + inset, x2 = kCartoucheX2 - inset;
    const float y1 = kCartoucheY1 + inset, y2 = kCartoucheY2 - inset;
    const float cx = std::clamp(x, x1 + r, x2 - r), cy = std::clamp(y, y1 + r, y2 - r);
    return std::hypot(x - cx, y - cy) <= r;
}

void DrawCartouche(Canvas& canvas) {
    auto solid = [](float, float) { return Rgb{0, 3, 1}; };
    FillShape(canvas, 0, 0, kWidth - 1, kHeight - 1,
              [](float x, float y) { return InCartouche(x - 5, y - 6); }, solid, 0.6f);
    FillShape(canvas, 0, 0, kWidth - 1, kHeight - 1,
              [](float x, float y) { return InCartouche(x, y); },
              [](float, float y) { return Mix(Rgb{63, 54, 24}, Scale(kGold, 0.7f), (y - kCartoucheY1) / 170); });
    FillShape(canvas, 0, 0, kWidth - 1, kHeight - 1,
              [](float x, float y) { return InCartouche(x, y, 4); },
              [](float x, float y) { return ParchmentAt(x, y, 44); });
}

void DrawCentred(Canvas& canvas, const std::string& text, float y, float scale, Rgb top,
                 Rgb bottom, Rgb halo) {
    const float x = (kWidth - TextWidth(text, scale)) / 2.0f;
    DrawLetteringHalo(canvas, x + scale * 0.7f, y + scale * 0.9f, text, scale, scale * 0.5f,
                      halo, 0.45f);
    DrawLettering(canvas, x, y, text, scale, [&](float, float py) {
        return Mix(top, bottom, std::clamp((py - y) / (16 * scale), 0.0f, 1.0f));
    });
}

// The 16-colour opening picture carries its own palette (it is faded in to
// it): greens for the foliage, parchment and gold for the cartouche, and
// the flowers' colours.
Palette OpeningPalette16() {
    static constexpr uint8_t kEntries[16][3] = {
        {1, 4, 2},    {3, 11, 5},   {7, 19, 9},   {13, 29, 13},  // shade to leaf
        {24, 42, 18}, {40, 55, 28},                              // light leaf
        {28, 18, 8},  {41, 30, 10}, {58, 45, 14}, {63, 59, 34},  // earth to gold
        {45, 42, 31}, {54, 51, 41}, {61, 59, 52},                // parchment
        {40, 26, 55}, {59, 33, 40}, {59, 60, 60},                // lavender, rose, white
    };
    Palette palette;
    for (const auto& entry : kEntries) palette.rgb.insert(palette.rgb.end(), entry, entry + 3);
    for (int i = 0; i < 16; ++i) palette.choosable.push_back(i);
    return palette;
}

}  // namespace

pic::Picture IntroScreenArt(int mode) {
    Canvas canvas(kWidth, kHeight);
    canvas.Paint(BackgroundAt);
    DrawFoliage(canvas);
    DrawCartouche(canvas);
    DrawCentred(canvas, "Marbleon's", 160, 2.5f, {20, 40, 16}, {6, 20, 8}, {40, 30, 10});
    DrawCentred(canvas, "Sylvanto", 204, 4.5f, {12, 34, 12}, {2, 14, 4}, {44, 32, 8});
    DrawCentred(canvas, "A Herbal Reference", 286, 1.5f, {34, 22, 10}, {24, 14, 6}, {50, 44, 30});
    DrawCentred(canvas, "Marbleon Publishing", 446, 1.25f, {62, 56, 30}, kGold, {0, 0, 0});
    return ToPicture(canvas, mode == 18 ? OpeningPalette16() : ModePalette(mode));
}

}  // namespace art

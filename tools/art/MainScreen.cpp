// The page background: a dark green header and footer around a calm
// marble-parchment field, kept clear where the page draws its parts.
#include <cmath>

#include "Art.h"
#include "Botany.h"
#include "Lettering.h"
#include "Noise.h"

namespace art {

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kHeaderBottom = 63, kFooterTop = 424;

Rgb FieldAt(int x, int y) {
    const float vein = Marble(x, y, 140, 3, 91);
    const Rgb paper = ParchmentAt(x, y, 90);
    return Mix(paper, Rgb{40, 44, 36}, vein * 0.35f);
}

void DrawRules(Canvas& canvas) {
    for (int x = 0; x < kWidth; ++x) {
        canvas.Set(x, kHeaderBottom - 2, kGold);
        canvas.Set(x, kHeaderBottom - 1, Scale(kGold, 0.55f));
        canvas.Set(x, kFooterTop, Scale(kGold, 0.55f));
        canvas.Set(x, kFooterTop + 1, kGold);
    }
}

// Faint sprigs behind the field, mostly where no button stands.
void DrawWatermark(Canvas& canvas, int mode) {
    SprigStyle style;
    style.leaf = {{30, 38, 26}, {46, 50, 38}, {26, 32, 22}, 0.6f};
    style.stem = {32, 36, 26};
    style.petal = {54, 46, 36};
    style.heart = {54, 50, 34};
    style.alpha = mode == 18 ? 0.3f : 0.55f;  // 16 colours have no soft tints of it
    style.scale = 1.6f;
    style.flowers = true;
    DrawSprig(canvas, 630, kFooterTop - 4, 230, -2.1f, style, 5);
    style.flowers = false;
    DrawSprig(canvas, 600, kFooterTop - 2, 170, -1.75f, style, 8);
    style.scale = 1.0f;
    DrawSprig(canvas, 4, kFooterTop - 6, 90, -0.9f, style, 12);
}

void DrawTitle(Canvas& canvas) {
    const std::string title = "Marbleon's Sylvanto";
    const float scale = 2;
    const float x = kWidth - 20 - TextWidth(title, scale), y = 14;
    DrawLetteringHalo(canvas, x + 2, y + 2, title, scale, 1.5f, {0, 4, 2}, 0.8f);
    DrawLettering(canvas, x, y, title, scale, [&](float, float py) {
        return Mix(Rgb{63, 58, 30}, kGold, (py - y) / 32);
    });
}

}  // namespace

pic::Picture MainScreenArt(int mode) {
    Canvas canvas(kWidth, kHeight);
    canvas.Paint([](int x, int y) {
        if (y < kHeaderBottom || y > kFooterTop) return HeaderGreenAt(x, y, 31);
        return FieldAt(x, y);
    });
    DrawWatermark(canvas, mode);
    DrawRules(canvas);
    DrawTitle(canvas);
    return ToPicture(canvas, ModePalette(mode));
}

}  // namespace art

// The eight main-screen button pictures: marble faces with a raised edge,
// the four command labels and the four page-stepping arrows.
#include <algorithm>
#include <cmath>
#include <string>

#include "Art.h"
#include "Lettering.h"
#include "Noise.h"

namespace art {

namespace {

constexpr int kWidth = 59, kHeight = 41;
constexpr int kTextIndex = 0;

struct ModeInks {
    int light, dark, hotKey;
    Rgb faceBody, faceCloud, faceVein, arrow, arrowLight;
};

ModeInks InksFor(int mode) {
    if (mode == 18) return {15, 4, 12, {25, 40, 52}, {30, 44, 55}, {38, 48, 57}, {3, 6, 6}, {45, 54, 62}};
    return {255, 248, 251, {34, 41, 33}, {29, 36, 29}, {41, 47, 39}, {3, 8, 4}, {52, 58, 50}};
}

Canvas Face(const ModeInks& inks, uint32_t seed) {
    Canvas canvas(kWidth, kHeight);
    canvas.Paint([&](int x, int y) {
        const float cloud = Fbm(x, y, 18, 4, seed);
        const float vein = Marble(x, y, 24, 1.5f, seed + 1);
        const float light = 1.06f - 0.12f * y / kHeight;  // lit from above
        return Scale(Mix(Mix(inks.faceBody, inks.faceCloud, cloud), inks.faceVein, vein * 0.7f),
                     light);
    });
    PinBevel(canvas, 0, 0, kWidth - 1, kHeight - 1, 2, inks.light, inks.dark);
    return canvas;
}

// A soft drop shadow: the face darkened one pixel right and below the glyph.
// Solid ink there would merge with diagonal strokes (the x of Exit).
void ShadeBehind(Canvas& canvas, int x, int y, unsigned char ch) {
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 8; ++column)
            if (GlyphBit(ch, column, row))
                canvas.Blend(x + column + 1, y + row + 1, {}, 0.45f);
}

// "E~x~it": the text in ClrText, the hot letter in the hot-key colour over
// a soft shadow so it reads on the face.
void PinLabel(Canvas& canvas, const std::string& label, int hotKey) {
    std::string visible;
    int hotAt = -1;
    for (size_t i = 0; i < label.size(); ++i) {
        if (label[i] == '~') {
            if (hotAt < 0) hotAt = int(visible.size());
            continue;
        }
        visible += label[i];
    }
    const int x = (kWidth - int(visible.size()) * 8) / 2;
    const int y = (kHeight - 16) / 2;
    for (size_t i = 0; i < visible.size(); ++i) {
        const std::string letter(1, visible[i]);
        const int at = x + int(i) * 8;
        if (int(i) == hotAt) {
            ShadeBehind(canvas, at, y, static_cast<unsigned char>(visible[i]));
            PinText(canvas, at, y, letter, hotKey);
        } else {
            PinText(canvas, at, y, letter, kTextIndex);
        }
    }
}

// The arrows and bars are cut into the face: dark ink with a light lower
// edge, like the engraved labels.
void Engrave(Canvas& canvas, int x1, int y1, int x2, int y2, const InsideTest& inside,
             const ModeInks& inks) {
    FillShape(canvas, x1, y1, x2 + 1, y2 + 1,
              [&](float x, float y) { return inside(x - 1, y - 1); },
              [&](float, float) { return inks.arrowLight; });
    FillShape(canvas, x1, y1, x2, y2, inside, [&](float, float) { return inks.arrow; });
}

// A triangle pointing left (direction -1) or right (+1), tip at tipX.
void DrawArrow(Canvas& canvas, float tipX, float direction, const ModeInks& inks) {
    const float cy = kHeight / 2.0f, half = 10, depth = 15;
    auto inside = [&](float x, float y) {
        const float along = (x - tipX) * direction;  // 0 at the tip, grows backward
        return along <= 0 && along >= -depth && std::fabs(y - cy) <= -along * half / depth;
    };
    const int x1 = int(std::min(tipX, tipX - direction * depth)) - 1;
    const int x2 = int(std::max(tipX, tipX - direction * depth)) + 1;
    Engrave(canvas, x1, int(cy - half) - 1, x2, int(cy + half) + 1, inside, inks);
}

void DrawBar(Canvas& canvas, float x, const ModeInks& inks) {
    const float cy = kHeight / 2.0f;
    auto inside = [&](float px, float py) {
        return px >= x && px <= x + 3 && std::fabs(py - cy) <= 10;
    };
    Engrave(canvas, int(x) - 1, int(cy - 10) - 1, int(x) + 4, int(cy + 10) + 1, inside, inks);
}

}  // namespace

pic::Picture MainButtonArt(int index, int mode) {
    static const char* const kLabels[4] = {"E~x~it", "~H~elp", "~F~ind", "~G~o To"};
    const ModeInks inks = InksFor(mode);
    Canvas canvas = Face(inks, 40 + index);
    const float middle = kWidth / 2.0f;
    switch (index) {
    case 4:  // First: bar and left arrow
        DrawBar(canvas, middle - 11, inks);
        DrawArrow(canvas, middle - 6, -1, inks);
        break;
    case 5: DrawArrow(canvas, middle - 7, -1, inks); break;
    case 6: DrawArrow(canvas, middle + 7, 1, inks); break;
    case 7:  // Last: right arrow and bar
        DrawArrow(canvas, middle + 6, 1, inks);
        DrawBar(canvas, middle + 8, inks);
        break;
    default: PinLabel(canvas, kLabels[index], inks.hotKey); break;
    }
    return ToPicture(canvas, ModePalette(mode));
}

}  // namespace art

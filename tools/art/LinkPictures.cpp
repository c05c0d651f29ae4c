// Document-window pictures for links: a botanical plate of the herb with
// its name, each carrying its own palette around the window's fixed roles.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <utility>

#include "Art.h"
#include "Botany.h"
#include "Lettering.h"
#include "Noise.h"

namespace art {

namespace {

constexpr int kWidth = 520, kHeight = 200;

struct Theme {
    Rgb petalDark, petal, petalLight;
};

uint32_t NameSeed(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

enum ThemeName {
    ThemeLavender, ThemeRose, ThemeGold, ThemeWhite, ThemeBlue, ThemeMarigold, ThemeCount
};

Theme ThemeOf(ThemeName name) {
    static const Theme themes[ThemeCount] = {
        {{18, 8, 28}, {40, 26, 56}, {56, 48, 62}},  // lavender
        {{30, 6, 10}, {56, 24, 30}, {63, 46, 48}},  // rose
        {{30, 18, 2}, {60, 46, 10}, {63, 60, 38}},  // gold
        {{24, 28, 34}, {50, 52, 56}, {62, 62, 60}}, // white
        {{8, 14, 32}, {24, 36, 58}, {46, 52, 63}},  // blue
        {{32, 12, 2}, {58, 32, 8}, {63, 52, 32}},   // marigold
    };
    return themes[name];
}

// The flower colour of a known herb (by the start of its name), else one
// chosen by the name's seed.
Theme ThemeFor(const std::string& herb, uint32_t seed) {
    static const std::pair<const char*, ThemeName> known[] = {
        {"aloe", ThemeMarigold},     {"basil", ThemeWhite},         {"borage", ThemeBlue},
        {"calendula", ThemeMarigold}, {"chamomile", ThemeWhite},    {"chicory", ThemeBlue},
        {"echinacea", ThemeRose},    {"elder", ThemeWhite},         {"feverfew", ThemeWhite},
        {"garlic", ThemeWhite},      {"ginger", ThemeGold},         {"hyssop", ThemeBlue},
        {"lavender", ThemeLavender}, {"marigold", ThemeMarigold},   {"peppermint", ThemeLavender},
        {"rose", ThemeRose},         {"rosemary", ThemeBlue},       {"sage", ThemeLavender},
        {"st john", ThemeGold},      {"thyme", ThemeRose},          {"yarrow", ThemeWhite},
    };
    std::string lower;
    for (unsigned char c : herb) lower += char(std::tolower(c));
    const ThemeName* best = nullptr;
    size_t bestLength = 0;
    for (const auto& [prefix, name] : known) {
        const size_t length = std::strlen(prefix);
        if (length > bestLength && lower.compare(0, length, prefix) == 0) {
            best = &name;
            bestLength = length;
        }
    }
    return ThemeOf(best ? *best : ThemeName(seed % ThemeCount));
}

// 256 colours: ramps for paper, foliage, shade, flowers, bark and ink.
Palette Palette256For(const Theme& theme) {
    return Themed256({{Rgb{30, 26, 18}, Rgb{46, 43, 33}, Rgb{62, 60, 52}},
                      {Rgb{2, 10, 4}, Rgb{14, 30, 10}, Rgb{42, 58, 30}},
                      {Rgb{1, 4, 2}, Rgb{8, 18, 10}, Rgb{20, 34, 20}},
                      {theme.petalDark, theme.petal, theme.petalLight},
                      {Rgb{8, 5, 2}, Rgb{26, 18, 8}, Rgb{50, 40, 24}},
                      {Rgb{22, 12, 0}, kGold, Rgb{63, 60, 40}}});
}

// 16 colours: 0, 5, 9, 12 and 15 stay the mode-18 colours the window uses.
Palette Palette16For(const Theme& theme) {
    Palette p = Vga16();
    const std::pair<int, Rgb> own[] = {
        {1, {4, 16, 6}},   {2, {14, 32, 10}},  {3, {34, 52, 24}},   {4, {26, 18, 8}},
        {6, theme.petalDark}, {7, theme.petal}, {8, theme.petalLight},
        {10, {44, 40, 30}}, {11, {54, 51, 42}}, {13, {60, 58, 50}}, {14, {50, 38, 10}}};
    for (const auto& [index, c] : own) {
        p.rgb[index * 3] = uint8_t(c.r);
        p.rgb[index * 3 + 1] = uint8_t(c.g);
        p.rgb[index * 3 + 2] = uint8_t(c.b);
    }
    return p;
}

void DrawPlant(Canvas& canvas, const Theme& theme, uint32_t seed) {
    SprigStyle style;
    style.leaf = {{6, 22, 8}, {34, 54, 24}, {3, 14, 5}, 0.35f + 0.55f * Random01(seed, 1, 5)};
    style.stem = {22, 18, 8};
    style.petal = theme.petal;
    style.heart = {62, 54, 18};
    style.flowers = true;
    style.scale = 1.1f;
    const int stems = 3 + seed % 3;
    for (int i = 0; i < stems; ++i) {
        const float x = 60 + i * 26 + Random01(seed, i, 8) * 14;
        const float angle = -1.57f + (i - (stems - 1) / 2.0f) * 0.2f;
        style.flowers = (i + seed) % 2 == 0;
        DrawSprig(canvas, x, kHeight - 14, 100 + Random01(seed, i, 9) * 45, angle, style, seed + i);
    }
}

void DrawCaption(Canvas& canvas, const std::string& herb, const std::string& label) {
    const std::string name = herb.substr(0, 18);
    const float scale = std::min(2.5f, 250.0f / (8 * std::max<size_t>(name.size(), 1)));
    const float x = 250 + (260 - TextWidth(name, scale)) / 2.0f, y = 58;
    DrawLetteringHalo(canvas, x + 1.5f, y + 2, name, scale, 1.2f, {30, 26, 16}, 0.5f);
    DrawLettering(canvas, x, y, name, scale, [&](float, float py) {
        return Mix(Rgb{10, 26, 10}, Rgb{2, 10, 4}, (py - y) / (16 * scale));
    });
    for (int rx = 290; rx < 470; ++rx) canvas.Set(rx, int(y + 16 * scale + 8), Scale(kGold, 0.8f));
    const std::string small = label.substr(0, 30);
    const float labelX = 250 + (260 - TextWidth(small, 1)) / 2.0f;
    DrawLettering(canvas, labelX, y + 16 * scale + 16, small, 1, [](float, float) {
        return Rgb{26, 18, 8};
    });
}

}  // namespace

pic::Picture LinkPictureArt(const std::string& herb, const std::string& label, int mode) {
    const uint32_t seed = NameSeed(herb);
    const Theme theme = ThemeFor(herb, seed);
    const Palette palette = mode == 18 ? Palette16For(theme) : Palette256For(theme);
    Canvas canvas(kWidth, kHeight);
    canvas.Paint([&](int x, int y) {
        const float edge = std::min({x, y, kWidth - 1 - x, kHeight - 1 - y}) / 40.0f;
        return Scale(ParchmentAt(x, y, seed), 0.82f + 0.18f * std::min(edge, 1.0f));
    });
    DrawPlant(canvas, theme, seed ^ NameSeed(label));
    DrawCaption(canvas, herb, label);
    for (int x = 4; x < kWidth - 4; ++x) {
        canvas.Set(x, 4, {26, 18, 8});
        canvas.Set(x, kHeight - 5, {26, 18, 8});
    }
    for (int y = 4; y < kHeight - 4; ++y) {
        canvas.Set(4, y, {26, 18, 8});
        canvas.Set(kWidth - 5, y, {26, 18, 8});
    }
    return ToPicture(canvas, palette);
}

}  // namespace art

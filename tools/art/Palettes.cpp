#include "Palettes.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

constexpr uint8_t kFixedLow[10][3] = {{0, 0, 0},   {32, 0, 0},  {0, 32, 0},   {32, 32, 0},
                                      {0, 0, 32},  {32, 0, 32}, {0, 32, 32},  {48, 48, 48},
                                      {48, 55, 48}, {41, 50, 60}};
constexpr uint8_t kFixedHigh[10][3] = {{63, 62, 60}, {40, 40, 41}, {32, 32, 32}, {63, 0, 0},
                                       {0, 63, 0},   {63, 63, 0},  {0, 0, 63},   {63, 0, 63},
                                       {0, 63, 63},  {63, 63, 63}};
constexpr uint8_t kVga16[16][3] = {{3, 6, 6},    {5, 12, 5},   {9, 13, 6},   {18, 21, 9},
                                   {11, 20, 28}, {21, 27, 33}, {20, 30, 45}, {25, 40, 52},
                                   {40, 40, 37}, {38, 48, 57}, {32, 50, 62}, {45, 54, 62},
                                   {63, 63, 0},  {45, 59, 63}, {52, 59, 63}, {59, 62, 63}};

// Ramps of the standard palette: first index, entries, dark, middle, light.
struct Ramp {
    int first, count;
    Rgb dark, middle, light;
};
constexpr Ramp kStandardRamps[] = {
    {10, 28, {2, 4, 2}, {12, 26, 10}, {40, 56, 30}},      // leaf green
    {38, 20, {6, 9, 6}, {25, 31, 24}, {50, 55, 47}},      // sage
    {58, 20, {8, 5, 2}, {28, 18, 9}, {50, 40, 26}},       // bark and earth
    {78, 28, {5, 6, 5}, {32, 33, 31}, {60, 60, 58}},      // marble grey
    {106, 20, {3, 12, 12}, {16, 34, 32}, {42, 58, 54}},   // jade
    {126, 16, {12, 4, 18}, {34, 20, 44}, {56, 46, 62}},   // lavender
    {142, 16, {20, 3, 6}, {46, 14, 20}, {62, 42, 46}},    // rose
    {158, 18, {22, 12, 0}, {50, 36, 6}, {63, 58, 36}},    // gold
    {176, 24, {20, 16, 10}, {40, 36, 28}, {62, 60, 52}},  // parchment
    {200, 20, {4, 6, 14}, {18, 30, 46}, {46, 54, 62}},    // sky
    {220, 26, {1, 6, 4}, {6, 18, 14}, {16, 32, 24}},      // forest shade
};

Rgb RampColour(const Ramp& ramp, int i) {
    const float t = ramp.count == 1 ? 0 : float(i) / (ramp.count - 1);
    return t < 0.5f ? Mix(ramp.dark, ramp.middle, t * 2) : Mix(ramp.middle, ramp.light, t * 2 - 1);
}

void PutEntry(Palette& p, int index, Rgb c) {
    p.rgb[index * 3] = uint8_t(std::clamp(std::lround(c.r), 0L, 63L));
    p.rgb[index * 3 + 1] = uint8_t(std::clamp(std::lround(c.g), 0L, 63L));
    p.rgb[index * 3 + 2] = uint8_t(std::clamp(std::lround(c.b), 0L, 63L));
}

Palette FixedOnly256() {
    Palette p;
    p.rgb.assign(768, 0);
    for (int i = 0; i < 10; ++i)
        for (int k = 0; k < 3; ++k) {
            p.rgb[i * 3 + k] = kFixedLow[i][k];
            p.rgb[(246 + i) * 3 + k] = kFixedHigh[i][k];
        }
    // Artwork may use black, the near whites and the face grey too.
    p.choosable = {0, 246, 247, 248, 255};
    for (int i = 10; i <= 245; ++i) p.choosable.push_back(i);
    return p;
}

constexpr float kBayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

}  // namespace

Rgb Palette::Colour(int index) const {
    return {float(rgb[index * 3]), float(rgb[index * 3 + 1]), float(rgb[index * 3 + 2])};
}

bool IsFixedEntry256(int index) { return index < 10 || index > 245; }

Palette Vga16() {
    Palette p;
    for (const auto& entry : kVga16) p.rgb.insert(p.rgb.end(), entry, entry + 3);
    for (int i = 0; i < 16; ++i) p.choosable.push_back(i);
    return p;
}

Palette Standard256() {
    Palette p = FixedOnly256();
    for (const Ramp& ramp : kStandardRamps)
        for (int i = 0; i < ramp.count; ++i) PutEntry(p, ramp.first + i, RampColour(ramp, i));
    return p;
}

Palette Themed256(const std::vector<std::array<Rgb, 3>>& ramps) {
    Palette p = FixedOnly256();
    const int size = 236 / int(ramps.size());
    for (size_t r = 0; r < ramps.size(); ++r) {
        const int count = r + 1 == ramps.size() ? 236 - size * int(r) : size;
        const Ramp ramp{10 + size * int(r), count, ramps[r][0], ramps[r][1], ramps[r][2]};
        for (int i = 0; i < count; ++i) PutEntry(p, ramp.first + i, RampColour(ramp, i));
    }
    return p;
}

Quantiser::Quantiser(const Palette& palette, float ditherSpread)
    : palette_(palette), spread_(ditherSpread), cache_(64 * 64 * 64, -1) {}

int Quantiser::Nearest(Rgb c) const {
    const int r = std::clamp(int(std::lround(c.r)), 0, 63);
    const int g = std::clamp(int(std::lround(c.g)), 0, 63);
    const int b = std::clamp(int(std::lround(c.b)), 0, 63);
    int16_t& cached = cache_[(r * 64 + g) * 64 + b];
    if (cached >= 0) return cached;
    int best = palette_.choosable.front(), bestDistance = 1 << 30;
    for (int index : palette_.choosable) {
        const int dr = r - palette_.rgb[index * 3], dg = g - palette_.rgb[index * 3 + 1],
                  db = b - palette_.rgb[index * 3 + 2];
        const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = index;
        }
    }
    cached = int16_t(best);
    return best;
}

std::vector<uint8_t> Quantiser::Quantise(const Canvas& canvas) const {
    std::vector<uint8_t> out(size_t(canvas.Width()) * canvas.Height());
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const int pinned = canvas.PinAt(x, y);
            int index = pinned;
            if (pinned < 0) {
                const float d = (kBayer4[y & 3][x & 3] + 0.5f) / 16 - 0.5f;
                const Rgb c = canvas.At(x, y);
                index = Nearest({c.r + d * spread_, c.g + d * spread_, c.b + d * spread_});
            }
            out[size_t(y) * canvas.Width() + x] = uint8_t(index);
        }
    return out;
}

}  // namespace art

#include "Lettering.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace art {

namespace {

constexpr int kCell = 8, kRows = 16;
std::vector<uint8_t> font;  // 256 glyphs, 16 rows each

// Glyph 01h (the smiley) of the 16-row table; the table starts one glyph before it.
constexpr uint8_t kSmiley16[kRows] = {0x00, 0x00, 0x7e, 0x81, 0xa5, 0x81, 0x81, 0xbd,
                                      0x99, 0x81, 0x81, 0x7e, 0x00, 0x00, 0x00, 0x00};

// Interpolated ink of the glyph at a fractional cell position.
float Ink(unsigned char ch, float u, float v) {
    const float fu = u - 0.5f, fv = v - 0.5f;
    const int iu = int(std::floor(fu)), iv = int(std::floor(fv));
    const float tu = fu - iu, tv = fv - iv;
    auto bit = [&](int c, int r) { return GlyphBit(ch, c, r) ? 1.0f : 0.0f; };
    const float top = bit(iu, iv) * (1 - tu) + bit(iu + 1, iv) * tu;
    const float bottom = bit(iu, iv + 1) * (1 - tu) + bit(iu + 1, iv + 1) * tu;
    return top * (1 - tv) + bottom * tv;
}

// Ink of the whole text at a point in text cells (x in cells of 8).
float TextInk(const std::string& text, float u, float v) {
    const int cell = int(std::floor(u / kCell));
    float ink = 0;
    for (int c = cell - 1; c <= cell + 1; ++c) {
        if (c < 0 || c >= int(text.size())) continue;
        ink = std::max(ink, Ink(static_cast<unsigned char>(text[c]), u - c * kCell, v));
    }
    return ink;
}

}  // namespace

bool LoadVideoFont(const std::string& romPath) {
    if (!font.empty()) return true;
    std::ifstream in(romPath, std::ios::binary);
    const std::vector<uint8_t> rom((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
    auto at = std::search(rom.begin(), rom.end(), std::begin(kSmiley16), std::end(kSmiley16));
    if (at == rom.end() || at - rom.begin() < kRows || rom.end() - at < 255 * kRows) {
        std::fprintf(stderr, "art: no 8x16 font table in %s\n", romPath.c_str());
        return false;
    }
    font.assign(at - kRows, at + 255 * kRows);
    return true;
}

bool GlyphBit(unsigned char ch, int column, int row) {
    if (column < 0 || column >= kCell || row < 0 || row >= kRows) return false;
    return (font[ch * kRows + row] >> (7 - column)) & 1;
}

void PinText(Canvas& canvas, int x, int y, const std::string& text, int index) {
    for (size_t i = 0; i < text.size(); ++i)
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kCell; ++column)
                if (GlyphBit(static_cast<unsigned char>(text[i]), column, row))
                    canvas.Pin(x + int(i) * kCell + column, y + row, index);
}

int TextWidth(const std::string& text, float scale) {
    return int(std::lround(text.size() * kCell * scale));
}

void DrawLettering(Canvas& canvas, float x, float y, const std::string& text, float scale,
                   const std::function<Rgb(float x, float y)>& fill, float alpha) {
    auto inside = [&](float px, float py) {
        return TextInk(text, (px - x) / scale, (py - y) / scale) >= 0.5f;
    };
    FillShape(canvas, int(x) - 1, int(y) - 1, int(x + TextWidth(text, scale)) + 1,
              int(y + kRows * scale) + 1, inside, fill, alpha);
}

void DrawLetteringHalo(Canvas& canvas, float x, float y, const std::string& text, float scale,
                       float radius, Rgb colour, float alpha) {
    constexpr int kDirections = 12;
    auto inside = [&](float px, float py) {
        for (int d = 0; d <= kDirections; ++d) {
            const float a = d * 6.2831853f / kDirections;
            const float r = d == kDirections ? 0 : radius;
            if (TextInk(text, (px - x + r * std::cos(a)) / scale,
                        (py - y + r * std::sin(a)) / scale) >= 0.5f)
                return true;
        }
        return false;
    };
    FillShape(canvas, int(x - radius) - 1, int(y - radius) - 1,
              int(x + TextWidth(text, scale) + radius) + 1, int(y + kRows * scale + radius) + 1,
              inside, [&](float, float) { return colour; }, alpha);
}

}  // namespace art

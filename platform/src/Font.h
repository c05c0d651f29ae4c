// The video-BIOS font: 256 code page 437 glyphs, 8 pixels wide, one byte a
// row (bit 7 leftmost), heights 8, 14 and 16; generated at build time.
#pragma once
#include <cstdint>
#include <string>

namespace plat::detail {

const uint8_t* Glyph(int height, uint8_t ch);  // height rows; height 8, 14 or 16
// Unicode code point of a code page 437 character (for the terminal).
char32_t Cp437ToUnicode(uint8_t ch);
// Appends a code point of the Basic Multilingual Plane as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace plat::detail

// Picture files without a screen: decoding and encoding PCX (every ZSoft
// kind: 1, 2, 4 and 8 bits per pixel, planar or not, header and trailing
// 256-colour palettes), decoding GIF (giflib), and pixel-run files. Used by
// the kit, the picture kit and the build-time art tools.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pic {

enum class Status { Ok, CannotOpen, WrongFormat, Damaged };

struct Picture {
    int x = 0, y = 0;          // position recorded in the file (PCX window origin; GIF 0, 0)
    int width = 0, height = 0;
    int colours = 0;           // 2, 4, 16 or 256
    std::vector<uint8_t> pixels;   // width*height indices, rows top to bottom
    std::vector<uint8_t> palette;  // colours*3 bytes, 6-bit values (0-63)
    bool hasPalette = false;
};

// Decodes a whole file. On Damaged, pixels holds what could be decoded
// (the rest 0) so a caller can still show it.
Status LoadPcx(const std::string& path, Picture& out);
Status LoadGif(const std::string& path, Picture& out);
Status DecodePcx(const uint8_t* data, size_t size, Picture& out);
// Only the header and palette (fast path for palette reads).
Status ReadPcxPalette(const std::string& path, Picture& out);
Status ReadGifPalette(const std::string& path, Picture& out);

// Writes an 8-bit (256-colour palette appended) or 4-bit planar
// (16-colour header palette) PCX at the given window origin. bitsPerPixel
// is 8 or 4. palette holds 6-bit values. false on a write failure.
bool SavePcx(const std::string& path, const Picture& picture, int bitsPerPixel);
std::vector<uint8_t> EncodePcx(const Picture& picture, int bitsPerPixel);

// Pixel runs: (colour, count) pairs laid bottom row first.
std::vector<uint8_t> EncodeRuns(const Picture& picture);  // run count = size / 2
void DecodeRuns(const uint8_t* runs, int runCount, int width, int height, std::vector<uint8_t>& pixels);

}  // namespace pic

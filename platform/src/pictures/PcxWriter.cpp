// PCX writing: 8 bits a pixel with the 256-colour palette appended, or four
// one-bit planes with the 16-colour palette in the header; run-length encoded,
// each plane's scan line on its own.
#include <algorithm>

#include "PictureFile.h"
#include "platform/Pictures.h"

namespace pic {

namespace {

// EncodePcx checks the picture and the depth, then hands it to EncodeEightBit or EncodePlanar.
// Both start from the 128 bytes of Header, append scan lines packed by EncodeLine and return one
// growing buffer, which SavePcx writes out whole. An empty buffer means the picture was refused,
// and no file is written for it. The helpers index pixels without checks of their own and rely on
// those made in EncodePcx.
void PutWord(std::vector<uint8_t>& out, size_t at, int value) {
    out[at] = static_cast<uint8_t>(value & 0xff);
    out[at + 1] = static_cast<uint8_t>(value >> 8 & 0xff);
}

// Widens 0..63 to 0..255 by repeating the top two bits at the bottom: 63 gives 252 | 3 = 255, 32
// gives 128 | 2 = 130. Shifting right by 2 gets the six-bit value back.
uint8_t EightBit(uint8_t sixBit) { return static_cast<uint8_t>((sixBit & 63) << 2 | (sixBit & 63) >> 4); }

// Entries past the end of a short palette become 0.
uint8_t PaletteByte(const Picture& picture, size_t i) {
    return i < picture.palette.size() ? EightBit(picture.palette[i]) : 0;
}

std::vector<uint8_t> Header(const Picture& picture, int bitsPerPixel, int planes, int bytesPerLine) {
    std::vector<uint8_t> header(128, 0);
    header[0] = 0x0a;
    header[1] = 5;
    header[2] = 1;
    header[3] = static_cast<uint8_t>(bitsPerPixel);
    PutWord(header, 4, picture.x);
    PutWord(header, 6, picture.y);
    // The corners are inclusive: a picture 320 wide at x = 0 stores 319.
    PutWord(header, 8, picture.x + picture.width - 1);
    PutWord(header, 10, picture.y + picture.height - 1);
    PutWord(header, 12, 72);
    PutWord(header, 14, 72);
    for (size_t i = 0; i < 48; ++i) header[16 + i] = PaletteByte(picture, i);
    header[65] = static_cast<uint8_t>(planes);
    PutWord(header, 66, bytesPerLine);
    PutWord(header, 68, 1);  // colour palette
    return header;
}

// Runs of at most 63; a single byte of C0h or more is written as a run of one.
void EncodeLine(const uint8_t* line, size_t count, std::vector<uint8_t>& out) {
    for (size_t i = 0; i < count;) {
        size_t run = 1;
        while (i + run < count && run < 63 && line[i + run] == line[i]) ++run;
        // The count has six bits beside the two marker bits, hence the limit of 63: five bytes of
        // 07h become C5h 07h.
        if (run > 1 || line[i] >= 0xc0) out.push_back(static_cast<uint8_t>(0xc0 | run));
        out.push_back(line[i]);
        i += run;
    }
}

int EvenBytes(int bytes) { return bytes + (bytes & 1); }

std::vector<uint8_t> EncodeEightBit(const Picture& picture) {
    int bytesPerLine = EvenBytes(picture.width);
    std::vector<uint8_t> out = Header(picture, 8, 1, bytesPerLine);
    // For an odd width the last byte is padding; the copy below never reaches it, so it stays 0.
    std::vector<uint8_t> line(static_cast<size_t>(bytesPerLine), 0);
    for (int y = 0; y < picture.height; ++y) {
        std::copy_n(picture.pixels.begin() + static_cast<long>(y) * picture.width, picture.width, line.begin());
        EncodeLine(line.data(), line.size(), out);
    }
    out.push_back(0x0c);
    for (size_t i = 0; i < 768; ++i) out.push_back(PaletteByte(picture, i));
    return out;
}

std::vector<uint8_t> EncodePlanar(const Picture& picture) {
    // Whole bytes first, then an even number of them: width 17 needs 3 bytes and gets 4.
    int bytesPerLine = EvenBytes((picture.width + 7) / 8);
    std::vector<uint8_t> out = Header(picture, 1, 4, bytesPerLine);
    std::vector<uint8_t> line(static_cast<size_t>(bytesPerLine));
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* row = picture.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(picture.width);
        // Pixel value 5 sets its bit in planes 0 and 2; bits above the fourth are dropped.
        for (int plane = 0; plane < 4; ++plane) {
            // The buffer is reused and bits are only ORed in, so the previous plane must be
            // cleared.
            std::fill(line.begin(), line.end(), 0);
            for (int x = 0; x < picture.width; ++x)
                if (row[x] >> plane & 1) line[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
            EncodeLine(line.data(), line.size(), out);
        }
    }
    return out;
}

}  // namespace

std::vector<uint8_t> EncodePcx(const Picture& picture, int bitsPerPixel) {
    // A sum of 65536 is still allowed because the stored corner is one less and fits a 16-bit
    // word.
    bool sane = picture.width > 0 && picture.height > 0 && picture.x >= 0 && picture.y >= 0 &&
                picture.x + picture.width <= 65536 && picture.y + picture.height <= 65536 &&
                picture.pixels.size() >= static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
    if (!sane || (bitsPerPixel != 8 && bitsPerPixel != 4)) return {};
    return bitsPerPixel == 8 ? EncodeEightBit(picture) : EncodePlanar(picture);
}

bool SavePcx(const std::string& path, const Picture& picture, int bitsPerPixel) {
    std::vector<uint8_t> data = EncodePcx(picture, bitsPerPixel);
    return !data.empty() && WriteWholeFile(path, data);
}

}  // namespace pic

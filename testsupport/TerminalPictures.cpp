#include "TerminalPictures.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "RunProgram.h"

namespace testsupport {

namespace {

std::string Base64Decode(const std::string& text) {
    std::string out;
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        int value = -1;
        if (c >= 'A' && c <= 'Z') value = c - 'A';
        else if (c >= 'a' && c <= 'z') value = c - 'a' + 26;
        else if (c >= '0' && c <= '9') value = c - '0' + 52;
        else if (c == '+') value = 62;
        else if (c == '/') value = 63;
        if (value < 0) continue;
        bits = bits << 6 | static_cast<uint32_t>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return out;
}

void Paste(RgbImage& canvas, const RgbImage& picture, int x0, int y0) {
    for (int y = 0; y < picture.height && y0 + y < canvas.height; ++y) {
        for (int x = 0; x < picture.width && x0 + x < canvas.width; ++x) {
            std::memcpy(&canvas.rgb[(static_cast<size_t>(y0 + y) * canvas.width + x0 + x) * 3], picture.at(x, y), 3);
        }
    }
}

RgbImage FromRgba(const std::string& rgba, int width, int height) {
    RgbImage image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3)};
    for (size_t i = 0; i < static_cast<size_t>(width) * height && i * 4 + 3 < rgba.size(); ++i) {
        for (int c = 0; c < 3; ++c) image.rgb[i * 3 + c] = static_cast<uint8_t>(rgba[i * 4 + c]);
    }
    return image;
}

bool DecodeSixel(const std::string& sequence, RgbImage& out) {
    const std::string dir = MakeTempDir();
    WriteFile(dir + "/in.six", sequence);
    const std::string command = "sixel2png -i '" + dir + "/in.six' -o '" + dir + "/out.png' 2>/dev/null";
    return std::system(command.c_str()) == 0 && ReadPng(dir + "/out.png", out);
}

uint32_t Little(const std::string& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// chafa's iTerm2 images are uncompressed little-endian RGBA TIFF files.
bool DecodeTiff(const std::string& tiff, RgbImage& out) {
    if (tiff.size() < 8 || tiff.compare(0, 4, "II*\0", 4) != 0) return false;
    const size_t ifd = Little(tiff, 4, 4);
    if (ifd + 2 > tiff.size()) return false;
    int width = 0, height = 0;
    size_t strip = 0;
    for (uint32_t i = 0, n = Little(tiff, ifd, 2); i < n && ifd + 2 + i * 12 + 12 <= tiff.size(); ++i) {
        const size_t entry = ifd + 2 + i * 12;
        const uint32_t tag = Little(tiff, entry, 2), type = Little(tiff, entry + 2, 2);
        const uint32_t value = type == 3 ? Little(tiff, entry + 8, 2) : Little(tiff, entry + 8, 4);
        if (tag == 256) width = static_cast<int>(value);
        if (tag == 257) height = static_cast<int>(value);
        if (tag == 273) strip = value;
    }
    if (width <= 0 || height <= 0 || strip + static_cast<size_t>(width) * height * 4 > tiff.size()) return false;
    out = FromRgba(tiff.substr(strip), width, height);
    return true;
}

struct Parser {
    const std::string& s;
    RgbImage& canvas;
    int cellWidth, cellHeight;
    PictureCounts& counts;
    std::string& error;
    int row = 0, col = 0;
    std::string kittyData, kittyControl;
    int kittyRow = 0, kittyCol = 0;

    void Csi(const std::string& params, char final) {
        if (final == 'H') {
            int r = 1, c = 1;
            std::sscanf(params.c_str(), "%d;%d", &r, &c);
            row = r - 1;
            col = c - 1;
        } else if (final == 'J' && params == "2") {
            std::fill(canvas.rgb.begin(), canvas.rgb.end(), 0);
        }
    }

    int KittyValue(const std::string& control, const char* key) const {
        const std::string needle = std::string(key) + "=";
        for (size_t at = 0; at < control.size();) {
            if (control.compare(at, needle.size(), needle) == 0) return std::atoi(control.c_str() + at + needle.size());
            const size_t comma = control.find(',', at);
            if (comma == std::string::npos) break;
            at = comma + 1;
        }
        return -1;
    }

    void Kitty(const std::string& body) {
        const size_t semicolon = body.find(';');
        const std::string control = body.substr(0, semicolon);
        const std::string data = semicolon == std::string::npos ? "" : body.substr(semicolon + 1);
        if (control.find("a=T") != std::string::npos) {
            kittyControl = control;
            kittyData.clear();
            kittyRow = row;
            kittyCol = col;
        } else if (control.find("a=") != std::string::npos) {
            return;  // deletions and queries
        }
        kittyData += Base64Decode(data);  // as kitty does: each chunk by itself
        if (KittyValue(control, "m") == 1) return;
        const int width = KittyValue(kittyControl, "s"), height = KittyValue(kittyControl, "v");
        const std::string& rgba = kittyData;
        if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
            error += "kitty image of " + std::to_string(rgba.size()) + " bytes for " + std::to_string(width) + "x" + std::to_string(height) + "; ";
            return;
        }
        ++counts.kitty;
        Paste(canvas, FromRgba(rgba, width, height), kittyCol * cellWidth, kittyRow * cellHeight);
    }

    void Osc(const std::string& body) {
        if (body.compare(0, 10, "1337;File=") != 0) return;
        RgbImage picture;
        if (!DecodeTiff(Base64Decode(body.substr(body.find(':') + 1)), picture)) {
            error += "iTerm2 image not decoded; ";
            return;
        }
        ++counts.iterm;
        Paste(canvas, picture, col * cellWidth, row * cellHeight);
    }

    void Run() {
        for (size_t i = 0; i < s.size();) {
            if (s[i] != 0x1B || i + 1 >= s.size()) {
                ++i;
                continue;
            }
            const char kind = s[i + 1];
            if (kind == '[') {
                size_t end = i + 2;
                while (end < s.size() && !(s[end] >= 0x40 && s[end] <= 0x7E)) ++end;
                if (end >= s.size()) break;
                Csi(s.substr(i + 2, end - i - 2), s[end]);
                i = end + 1;
            } else if (kind == 'P' || kind == '_' || kind == ']') {
                size_t end = s.find("\x1b\\", i + 2);
                const size_t bell = kind == ']' ? s.find('\a', i + 2) : std::string::npos;
                const size_t stop = std::min(end, bell);
                if (stop == std::string::npos) break;
                const std::string body = s.substr(i + 2, stop - i - 2);
                if (kind == 'P') Sixel(s.substr(i, stop + 2 - i));
                else if (kind == '_' && !body.empty() && body[0] == 'G') Kitty(body.substr(1));
                else if (kind == ']') Osc(body);
                i = stop + (stop == bell ? 1 : 2);
            } else {
                i += 2;
            }
        }
    }

    void Sixel(const std::string& sequence) {
        RgbImage picture;
        if (!DecodeSixel(sequence, picture)) {
            error += "sixel image not decoded; ";
            return;
        }
        ++counts.sixel;
        Paste(canvas, picture, col * cellWidth, row * cellHeight);
    }
};

}  // namespace

bool ReadPng(const std::string& path, RgbImage& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0;
}

bool WritePng(const std::string& path, const RgbImage& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, picture.rgb.data(), 0, nullptr) != 0;
}

RgbImage ComposePictures(const std::string& stream, int cols, int rows, int cellWidth, int cellHeight,
                         PictureCounts& counts, std::string& error) {
    RgbImage canvas{cols * cellWidth, rows * cellHeight,
                    std::vector<uint8_t>(static_cast<size_t>(cols) * cellWidth * rows * cellHeight * 3)};
    Parser{stream, canvas, cellWidth, cellHeight, counts, error}.Run();
    return canvas;
}

void Compare(const RgbImage& a, const RgbImage& b, double& meanDifference, double& farShare) {
    uint64_t total = 0, far = 0;
    for (int y = 0; y < b.height && y < a.height; ++y) {
        for (int x = 0; x < b.width && x < a.width; ++x) {
            int worst = 0;
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(a.at(x, y)[c] - b.at(x, y)[c]);
                total += static_cast<uint64_t>(d);
                worst = std::max(worst, d);
            }
            if (worst > 48) ++far;
        }
    }
    const double pixels = static_cast<double>(b.width) * b.height;
    meanDifference = static_cast<double>(total) / (pixels * 3);
    farShare = static_cast<double>(far) / pixels;
}

}  // namespace testsupport

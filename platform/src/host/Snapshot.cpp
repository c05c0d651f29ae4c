#include <png.h>

#include <cstdio>
#include <memory>
#include <string>

#include "Font.h"
#include "host/Frame.h"
#include "text/TextCells.h"

namespace plat::host {

namespace {

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

File Open(const std::string& path) { return File(std::fopen(path.c_str(), "wb"), &std::fclose); }

bool Finish(File file) {
    const bool ok = std::ferror(file.get()) == 0;
    return std::fclose(file.release()) == 0 && ok;
}

bool WriteText(const std::string& path, bool attributes) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    const bios::Cell* cells = detail::TextCells();
    for (int row = 0; row < bios::kTextRows; ++row) {
        for (int col = 0; col < bios::kTextCols; ++col) {
            const bios::Cell cell = cells[row * bios::kTextCols + col];
            if (attributes) {
                if (col > 0) out += ' ';
                out += kHex[cell.attr >> 4];
                out += kHex[cell.attr & 0x0F];
            } else {
                detail::AppendUtf8(out, cell.ch == 0 ? U' ' : detail::Cp437ToUnicode(cell.ch));
            }
        }
        out += '\n';
    }
    File file = Open(path);
    if (!file) return false;
    std::fwrite(out.data(), 1, out.size(), file.get());
    return Finish(std::move(file));
}

bool WritePgm(const std::string& path) {
    const Frame frame = VisibleFrame();
    File file = Open(path);
    if (!file) return false;
    std::fprintf(file.get(), "P5\n%d %d\n255\n", frame.width, frame.height);
    std::fwrite(frame.pixels.data(), 1, frame.pixels.size(), file.get());
    return Finish(std::move(file));
}

bool WritePng(const std::string& path) {
    const Frame frame = VisibleFrame();
    File file = Open(path);
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> row(static_cast<size_t>(frame.width) * 3);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, frame.width, frame.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const uint8_t* colour = frame.rgb[frame.pixels[static_cast<size_t>(y) * frame.width + x]];
            for (int c = 0; c < 3; ++c) row[static_cast<size_t>(x) * 3 + c] = To8Bit(colour[c]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return Finish(std::move(file));
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

bool WriteSnapshot(const std::string& path) {
    if (EndsWith(path, ".png")) return WritePng(path);
    if (EndsWith(path, ".pgm")) return WritePgm(path);
    if (EndsWith(path, ".txt")) return WriteText(path, false);
    if (EndsWith(path, ".attr")) return WriteText(path, true);
    return false;
}

}  // namespace plat::host

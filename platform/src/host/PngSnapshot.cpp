// PNG snapshots through libpng: the visible screen as a person sees it.
#include <png.h>

#include <vector>

#include "host/Frame.h"
#include "host/SnapshotFile.h"

namespace plat::host {

bool WritePng(const std::string& path) {
    const Frame frame = VisibleFrame();
    SnapshotFile file = OpenSnapshot(path);
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Made before setjmp, so a jump back skips no construction and each return frees it.
    std::vector<png_byte> row(static_cast<size_t>(frame.width) * 3);
    // The jump buffer is read only once info exists, which implies that png does too. A libpng
    // error in a later call jumps back here with a nonzero result, so both structs are freed and
    // the file never reaches FinishSnapshot.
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
            // Pixel x fills bytes 3x to 3x + 2: x = 2 gives 6, 7 and 8.
            for (int c = 0; c < 3; ++c) row[static_cast<size_t>(x) * 3 + c] = To8Bit(colour[c]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return FinishSnapshot(std::move(file));
}

}  // namespace plat::host

/*
 * Reads a PNG through libpng's simplified API: the header gives the size, then the pixels are
 * decoded as RGBA.
 */
#include "host/WindowIcon.h"

#include <png.h>

namespace plat::host {

bool ReadIconPng(const std::string& path, IconPixels& icon) {
    if (path.empty()) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Must precede PNG_IMAGE_SIZE, which then counts four bytes for each pixel.
    image.format = PNG_FORMAT_RGBA;
    icon.width = static_cast<int>(image.width);
    icon.height = static_cast<int>(image.height);
    icon.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, icon.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace plat::host

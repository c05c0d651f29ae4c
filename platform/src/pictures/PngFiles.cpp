// Colour pictures as PNG files, through libpng's simplified interface;
// libpng is opened at the first PNG file (src/RunTimeLibrary.h).
#include <png.h>

#include "RunTimeLibrary.h"
#include "platform/Pictures.h"

namespace pic {

namespace {

#define MARBLEON_PNG_FUNCTIONS(X) \
    X(png_image_begin_read_from_file) X(png_image_finish_read) X(png_image_write_to_file)

struct PngLibrary {
    MARBLEON_PNG_FUNCTIONS(MARBLEON_FUNCTION_POINTER)
    void FindAll(plat::detail::SharedObjects& objects) { MARBLEON_PNG_FUNCTIONS(MARBLEON_FIND_FUNCTION) }
};

// libpng, or null when it cannot be opened.
const PngLibrary* Libpng() {
    return plat::detail::LoadLibraryOrTell<PngLibrary>({"libpng16.so.16"}, "PNG files cannot be read or written");
}

png_uint_32 FormatFor(int channels) { return channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB; }

}  // namespace

bool LoadPng(const std::string& path, int channels, ColourImage& out) {
    out = ColourImage();
    const PngLibrary* png = Libpng();
    if (!png) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png->png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = FormatFor(channels);
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.channels = channels == 4 ? 4 : 3;
    out.bytes.resize(PNG_IMAGE_SIZE(image));
    if (png->png_image_finish_read(&image, nullptr, out.bytes.data(), 0, nullptr)) return true;
    out = ColourImage();
    return false;
}

bool SavePng(const std::string& path, const ColourImage& picture) {
    const size_t size = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) *
                        static_cast<size_t>(picture.channels);
    const PngLibrary* png = Libpng();
    if (!png || picture.width <= 0 || picture.height <= 0 || picture.bytes.size() != size) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = FormatFor(picture.channels);
    return png->png_image_write_to_file(&image, path.c_str(), 0, picture.bytes.data(), 0, nullptr) != 0;
}

}  // namespace pic

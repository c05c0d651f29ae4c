// GIF decoding through giflib, and the palette-only path.
#include <cstdint>

#include "FuzzFile.h"
#include "platform/Pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = fuzz::WriteScratch(data, size, ".gif");
    pic::Picture picture;
    pic::Status status = pic::LoadGif(path, picture);
    if (status == pic::Status::Ok || status == pic::Status::Damaged) {
        size_t area = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
        if (picture.width < 0 || picture.height < 0 || picture.pixels.size() != area) std::abort();
        if (picture.palette.size() != static_cast<size_t>(picture.colours) * 3) std::abort();
    }
    pic::Picture palette;
    pic::ReadGifPalette(path, palette);
    return 0;
}

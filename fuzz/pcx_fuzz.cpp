// PCX decoding of arbitrary bytes, and the palette-only path.
#include <cstdint>

#include "FuzzFile.h"
#include "platform/Pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pic::Picture picture;
    pic::Status status = pic::DecodePcx(data, size, picture);
    if (status == pic::Status::Ok || status == pic::Status::Damaged) {
        size_t area = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
        if (picture.width < 0 || picture.height < 0 || picture.pixels.size() != area) std::abort();
        if (picture.palette.size() != static_cast<size_t>(picture.colours) * 3) std::abort();
        for (uint8_t pixel : picture.pixels) {
            if (pixel >= picture.colours) std::abort();
        }
    }
    pic::Picture palette;
    pic::ReadPcxPalette(fuzz::WriteScratch(data, size, ".pcx"), palette);
    return 0;
}

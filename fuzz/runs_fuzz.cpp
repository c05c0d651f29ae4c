// Pixel-run files: two bytes of width, two of height, then the runs.
// Decoding must stay inside the picture, and encoding what was decoded
// must decode to the same pixels.
#include <cstdint>
#include <vector>

#include "platform/Pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    int width = (data[0] | data[1] << 8) % 264 - 8;
    int height = (data[2] | data[3] << 8) % 264 - 8;
    const uint8_t* runs = data + 4;
    int runCount = static_cast<int>((size - 4) / 2);
    pic::Picture picture;
    picture.width = width;
    picture.height = height;
    pic::DecodeRuns(runs, runCount, width, height, picture.pixels);
    if (width <= 0 || height <= 0) return picture.pixels.empty() ? 0 : (std::abort(), 0);
    std::vector<uint8_t> encoded = pic::EncodeRuns(picture);
    std::vector<uint8_t> again;
    pic::DecodeRuns(encoded.data(), static_cast<int>(encoded.size() / 2), width, height, again);
    if (again != picture.pixels) std::abort();
    return 0;
}

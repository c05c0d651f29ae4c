// Pixel runs: (colour, count) byte pairs, bottom row first, left to right,
// running on across row ends.
#include <algorithm>

#include "platform/Pictures.h"

namespace pic {

// EncodeRuns closes a run when the colour changes or the count reaches 255, so 300 equal pixels
// become two pairs with counts 255 and 45. DecodeRuns lays runCount pairs (not bytes) back in the
// same order and drops what goes past the last pixel. Too few pixels for the stated size give an
// empty result.
std::vector<uint8_t> EncodeRuns(const Picture& picture) {
    std::vector<uint8_t> runs;
    size_t width = static_cast<size_t>(std::max(0, picture.width));
    size_t height = static_cast<size_t>(std::max(0, picture.height));
    if (picture.pixels.size() < width * height) return runs;
    uint8_t colour = 0;
    int count = 0;
    for (size_t row = height; row-- > 0;) {
        for (size_t x = 0; x < width; ++x) {
            uint8_t pixel = picture.pixels[row * width + x];
            if (count > 0 && (pixel != colour || count == 255)) {
                runs.push_back(colour);
                runs.push_back(static_cast<uint8_t>(count));
                count = 0;
            }
            colour = pixel;
            ++count;
        }
    }
    if (count > 0) {
        runs.push_back(colour);
        runs.push_back(static_cast<uint8_t>(count));
    }
    return runs;
}

void DecodeRuns(const uint8_t* runs, int runCount, int width, int height, std::vector<uint8_t>& pixels) {
    // Pixels the runs do not reach keep this 0.
    pixels.assign(static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height)), 0);
    if (!runs || width <= 0 || height <= 0) return;
    // Position counted from the bottom-left pixel.
    size_t at = 0, total = pixels.size(), w = static_cast<size_t>(width);
    for (int i = 0; i < runCount && at < total; ++i) {
        for (int n = runs[2 * i + 1]; n > 0 && at < total; --n, ++at) {
            // With width 4 and height 3, at = 5 lands in row 3 - 1 - 1 = 1, column 1.
            size_t row = static_cast<size_t>(height) - 1 - at / w;
            pixels[row * w + at % w] = runs[2 * i];
        }
    }
}

}  // namespace pic

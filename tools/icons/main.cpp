// make_icon SCREEN.png X Y SIDE ICON_DIR NAME
// Cuts the SIDE x SIDE square at X,Y out of a screen snapshot and writes it,
// averaged down (or spread up) to each icon size, as
// ICON_DIR/NxN/apps/NAME.png for the sizes of the hicolor theme.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Pictures.h"

namespace {

constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

// Pixels are kept as floats so that averaging loses nothing to rounding until the icon is written.
struct Picture {
    int width = 0, height = 0;
    std::vector<float> rgba;  // 4 values a pixel, 0..255
    // Does no bounds check; the test of the square in main keeps reads inside the picture.
    // Widening y first keeps the product from overflowing an int.
    float* at(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

bool Read(const char* path, Picture& picture) {
    pic::ColourImage image;
    // The 4 asks for four values a pixel, the spacing that at() counts on.
    if (!pic::LoadPng(path, 4, image)) return false;
    picture.width = image.width;
    picture.height = image.height;
    picture.rgba.assign(image.bytes.begin(), image.bytes.end());
    return true;
}

bool Write(const std::string& path, const Picture& picture) {
    pic::ColourImage image{picture.width, picture.height, 4, std::vector<uint8_t>(picture.rgba.size())};
    // Rounds instead of cutting off, so a mean of 254.9999 is stored as 255, then clamps to what a
    // byte holds.
    std::transform(picture.rgba.begin(), picture.rgba.end(), image.bytes.begin(),
                   [](float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); });
    return pic::SavePng(path, image);
}

// Each target pixel is the area-weighted mean of the source pixels it covers.
Picture Resample(Picture& source, int x0, int y0, int side, int size) {
    Picture out;
    out.width = out.height = size;
    out.rgba.assign(static_cast<size_t>(size) * size * 4, 0);
    // Source pixels per target pixel: a side of 100 gives 6.25 for size 16, and about 0.39 for
    // size 256, where one source pixel feeds several target pixels.
    const double step = static_cast<double>(side) / size;
    // Finds the source pixels under target pixel i along one axis and how much of each is covered.
    // With a step of 6.25, i = 1 spans 6.25 to 12.5: first is 6, and the weights are 0.75, five
    // times 1, and 0.5.
    auto weights = [&](int i, int& first, std::vector<double>& w) {
        const double from = i * step, to = (i + 1) * step;
        first = static_cast<int>(std::floor(from));
        w.clear();
        // The test against side keeps a rounding error in the last span from reaching a pixel
        // outside the square.
        for (int s = first; s < to && s < side; ++s) w.push_back(std::min<double>(s + 1, to) - std::max<double>(s, from));
    };
    std::vector<double> wx, wy;
    for (int y = 0; y < size; ++y) {
        int fy = 0;
        weights(y, fy, wy);
        for (int x = 0; x < size; ++x) {
            int fx = 0;
            weights(x, fx, wx);
            double sum[4] = {}, total = 0;
            for (size_t j = 0; j < wy.size(); ++j) {
                for (size_t i = 0; i < wx.size(); ++i) {
                    // Row share times column share is the covered area of that source pixel.
                    const double w = wy[j] * wx[i];
                    const float* p = source.at(x0 + fx + static_cast<int>(i), y0 + fy + static_cast<int>(j));
                    for (int c = 0; c < 4; ++c) sum[c] += w * p[c];
                    total += w;
                }
            }
            // Dividing by the summed weights, not by step squared, keeps a plain area at its own
            // colour even if the weights are slightly off.
            for (int c = 0; c < 4; ++c) out.at(x, y)[c] = static_cast<float>(sum[c] / total);
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: make_icon SCREEN.png X Y SIDE ICON_DIR NAME\n");
        return 2;
    }
    Picture screen;
    if (!Read(argv[1], screen)) {
        std::fprintf(stderr, "make_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]), side = std::atoi(argv[4]);
    // Resample reads without checks of its own, so the whole square has to lie inside the picture.
    // This also catches a side that is not a number, which atoi turns into 0.
    if (x < 0 || y < 0 || side <= 0 || x + side > screen.width || y + side > screen.height) {
        std::fprintf(stderr, "make_icon: the square %d,%d side %d is not inside %s (%dx%d)\n", x, y, side, argv[1],
                     screen.width, screen.height);
        return 1;
    }
    // Each size is cut from the full snapshot, not from the icon before it, so blur does not build
    // up.
    for (int size : kSizes) {
        const std::string dir = std::string(argv[5]) + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        // Creates missing parent directories as well and accepts those that exist, so icons can be
        // written again.
        std::filesystem::create_directories(dir);
        Picture icon = Resample(screen, x, y, side, size);
        if (!Write(dir + "/" + argv[6] + ".png", icon)) {
            std::fprintf(stderr, "make_icon: cannot write %s\n", dir.c_str());
            return 1;
        }
    }
    return 0;
}

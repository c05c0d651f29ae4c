// Writes a 640x480 256-colour PCX with smooth shading and detail, the
// picture the shower's benchmark decodes.
#include <cmath>
#include <cstdio>

#include "platform/Pictures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.PCX\n", argv[0]);
        return 2;
    }
    pic::Picture p;
    p.width = 640;
    p.height = 480;
    p.colours = 256;
    p.hasPalette = true;
    p.palette.resize(768);
    for (int i = 0; i < 256; ++i) {
        p.palette[i * 3 + 0] = static_cast<uint8_t>(i / 4);
        p.palette[i * 3 + 1] = static_cast<uint8_t>((i * 7) % 64);
        p.palette[i * 3 + 2] = static_cast<uint8_t>(63 - i / 4);
    }
    p.pixels.resize(640 * 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            double v = 128 + 60 * std::sin(x / 23.0) + 60 * std::cos(y / 17.0) + ((x * 31 + y * 17) % 7);
            p.pixels[static_cast<size_t>(y * 640 + x)] = static_cast<uint8_t>(static_cast<int>(v) & 255);
        }
    return pic::SavePcx(argv[1], p, 8) ? 0 : 1;
}

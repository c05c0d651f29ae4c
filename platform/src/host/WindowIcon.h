// The picture a window shows as its icon, read from a PNG file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plat::host {

struct IconPixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width*height pixels, 4 bytes each
};

// False when the file is missing or not a PNG.
bool ReadIconPng(const std::string& path, IconPixels& icon);

}  // namespace plat::host

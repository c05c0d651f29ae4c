// What a graphics terminal would show for the bytes a program sent it:
// sixel images (decoded by libsixel's sixel2png), kitty images and iTerm2
// images, each placed at the cursor cell, composed on one canvas.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct RgbImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // width*height*3
    const uint8_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

bool ReadPng(const std::string& path, RgbImage& out);
bool WritePng(const std::string& path, const RgbImage& image);

struct PictureCounts {
    int sixel = 0, kitty = 0, iterm = 0;
};

// Composes the pictures in stream on a black canvas of cols x rows cells of
// cellWidth x cellHeight pixels; a screen clear blanks it. error says what
// could not be decoded.
RgbImage ComposePictures(const std::string& stream, int cols, int rows, int cellWidth, int cellHeight,
                         PictureCounts& counts, std::string& error);

// The screen of Unicode block and sextant symbols that `tmux capture-pane
// -p -e` printed, each cell drawn cellWidth x cellHeight in its colours.
// error names any character that is not such a symbol.
RgbImage DecodeSymbols(const std::string& capture, int cellWidth, int cellHeight, std::string& error);

// Each cellWidth x cellHeight block of image as its mean colour.
RgbImage CellMeans(const RgbImage& image, int cellWidth, int cellHeight);
// image scaled to width x height, each pixel the mean of what it covers.
RgbImage Resized(const RgbImage& image, int width, int height);

// The mean difference per channel (0-255) between b and the top-left of a
// of b's size, and the share of pixels off by more than 48 in any channel.
void Compare(const RgbImage& a, const RgbImage& b, double& meanDifference, double& farShare);

}  // namespace testsupport

// A pop-up box: rows of code page 437 characters, frame included, drawn
// at a screen position in one attribute.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace docviewer {

struct Box {
    int row, col;
    uint8_t attr;
    std::vector<std::string> rows;
};

// Double-line frame pieces; text is centred in the horizontal lines.
std::string FrameTop(int width, const std::string& title = "");
std::string FrameBottom(int width, const std::string& text = "");
std::string FrameRow(const std::string& inside);

Box KeyBox();
Box GoToBox(bool page, int current);
Box PrintBox(const std::string& message);
Box MakeFileBox();

}  // namespace docviewer

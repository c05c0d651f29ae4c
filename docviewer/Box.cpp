/*
 * Builds the rows of a double-line frame as strings; FrameRow adds two characters, so its inside
 * must be width - 2 long to line up.
 */
#include "Box.h"

namespace docviewer {
namespace {

constexpr char kTopLeft = '\xC9', kTopRight = '\xBB', kBottomLeft = '\xC8', kBottomRight = '\xBC',
               kHorizontal = '\xCD', kVertical = '\xBA';

std::string FrameLine(int width, char left, char right, const std::string& text) {
    // The text must not exceed width - 2, as a negative fill would become a huge count. An odd
    // rest goes right: width 10 with 3 characters gives 2 before, 3 after.
    int fill = width - 2 - static_cast<int>(text.size());
    int before = fill / 2;
    return left + std::string(before, kHorizontal) + text + std::string(fill - before, kHorizontal) + right;
}

}  // namespace

std::string FrameTop(int width, const std::string& title) {
    return FrameLine(width, kTopLeft, kTopRight, title);
}

std::string FrameBottom(int width, const std::string& text) {
    return FrameLine(width, kBottomLeft, kBottomRight, text);
}

std::string FrameRow(const std::string& inside) { return kVertical + inside + kVertical; }

}  // namespace docviewer

// The mouse pointer a window backend draws over the presented frame.
#pragma once
#include <cstdint>

namespace plat::host {

// Draws the classic arrow with its tip at (x, y) into an ARGB frame, clipped.
void DrawMouseArrow(uint32_t* argb, int width, int height, int x, int y);

}  // namespace plat::host

/*
 * Paints a mouse pointer straight into a 32-bit picture, its tip at (x, y), clipped at the edges.
 * Rows must follow each other without padding.
 */
#include "host/MouseArrow.h"

#include <cstddef>

namespace plat::host {

namespace {

// '#' black outline, '.' white body.
constexpr const char* kArrow[] = {
    "#",
    "##",
    "#.#",
    "#..#",
    "#...#",
    "#....#",
    "#.....#",
    "#......#",
    "#.......#",
    "#........#",
    "#.....#####",
    "#..#..#",
    "#.# #..#",
    "##  #..#",
    "#    #..#",
    "     #..#",
    "      ##",
};

}  // namespace

void DrawMouseArrow(uint32_t* argb, int width, int height, int x, int y) {
    int row = 0;
    for (const char* line : kArrow) {
        // The row counts on even when skipped, so an arrow partly above the picture keeps its
        // shape.
        const int py = y + row++;
        if (py < 0 || py >= height) continue;
        for (int col = 0; line[col]; ++col) {
            const int px = x + col;
            if (px < 0 || px >= width || line[col] == ' ') continue;
            // Opaque black and white read the same with red and blue swapped.
            argb[static_cast<size_t>(py) * width + px] = line[col] == '#' ? 0xFF000000u : 0xFFFFFFFFu;
        }
    }
}

}  // namespace plat::host

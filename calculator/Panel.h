// A filled rectangle with a three-pixel bevel. With (x1, y1) top left it
// is raised; with the corners swapped it is sunken and the bevel rings
// step outwards from the filled area.
#pragma once

namespace tallix {

constexpr int kBevelLight = 15, kBevelDark = 8;

void DrawPanel(int x1, int y1, int x2, int y2, int colour);

}  // namespace tallix

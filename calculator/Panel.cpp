/*
 * Fills the rectangle before drawing three outlines over its edge, each one pixel further along,
 * so the fill cannot cover the bevel.
 */
#include "Panel.h"

#include "Draw.h"

namespace tallix {

void DrawPanel(int x1, int y1, int x2, int y2, int colour) {
    DrawBox(x1, y1, x2, y2, colour);
    for (int k = 0; k < 3; ++k) {
        int a = x1 + k, b = y1 + k, p = x2 - k, q = y2 - k;
        DrawLine(p, b, a, b, kBevelLight);
        DrawLine(a, b, a, q, kBevelLight);
        DrawLine(a, q, p, q, kBevelDark);
        DrawLine(p, q, p, b, kBevelDark);
    }
}

}  // namespace tallix

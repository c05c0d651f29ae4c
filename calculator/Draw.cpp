#include "Draw.h"

#include <algorithm>

#include "platform/Kit.h"

namespace tallix {

void DrawLine(int x1, int y1, int x2, int y2, int colour) {
    kit::SetColour(colour);
    kit::Move(x1, y1);
    kit::LineTo(x2, y2);
}

void DrawBox(int x1, int y1, int x2, int y2, int colour) {
    kit::SetColour(colour);
    kit::Rect(std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2));
}

}  // namespace tallix

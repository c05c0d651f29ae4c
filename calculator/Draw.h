// The few drawing steps the calculator uses, on the kit's active page, in
// the program's own corner order (x1, y1, x2, y2; either corner first).
#pragma once

namespace tallix {

void DrawLine(int x1, int y1, int x2, int y2, int colour);
void DrawBox(int x1, int y1, int x2, int y2, int colour);  // filled

}  // namespace tallix

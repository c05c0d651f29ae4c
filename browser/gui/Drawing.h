// Drawing primitives over the graphics kit: bevelled frames, shadowed text,
// tiled fills, labels with a hot letter, and the mouse-cursor nesting rule.
// Rectangles here are x1, y1, x2, y2 (inclusive) unless a routine says otherwise.
#pragma once
#include <cstdint>

namespace sylvanto {

// A frame of width rings just inside the rectangle. Sunken 0 draws the left
// and top edges in colourA and the right and bottom in colourB (raised when
// colourA is the light one); sunken 1 swaps them. Leaves the second colour current.
void DrawBevel(int colourA, int colourB, int sunken, int x1, int y1, int x2, int y2, int width);

// The first length characters of text at the graphics cursor, placed by the
// kit's justification, over a copy one pixel right and down in shadowColour.
// The current colour is kept.
void DrawShadowText(int shadowColour, int textColour, const char* text, int length);

// Fills x1..x2, y1..y2 (kit order) with copies of a tileWidth x tileHeight
// screen image, anchored at the bottom-left corner; partial tiles fall on the
// right and top edges. A null image draws nothing. Leaves the clip region at
// the whole screen.
void TileImage(const uint8_t* image, int tileWidth, int tileHeight, int x1, int x2, int y1,
               int y2);

// Nesting counter of the mouse cursor: 0 at start with the cursor hidden;
// the cursor shows while it is above 0. Everything that draws on the visible
// page calls HideMouse first and ShowMouse last.
inline int16_t MouseHideCount = 0;
void HideMouse();
void ShowMouse();

// Hot-letter labels: "E~x~it" marks x. The hot key is the character after
// the first "~" in upper case (0 without a "~"); the character after the hot
// letter is taken to be the closing "~".
struct HotLabel {
    const char* before;  // text before the first "~"
    int beforeLength;
    char hot;            // the marked letter as written, 0 if none
    const char* after;   // text after the closing "~"
    int afterLength;
};
HotLabel SplitHotLabel(const char* label);
char HotKeyOf(const char* label);
// Characters shown: the label less its two tildes.
int VisibleLength(const char* label);
// Draws the label at the cursor, left/bottom justified, in textColour with its
// hot letter in hotColour; the cursor ends right of the text. Keeps the colour.
void DrawHotLabel(const char* label, int textColour, int hotColour);

}  // namespace sylvanto

/*
 * Builds frames, shadowed captions, tiled fills and hot-letter labels from kit calls that share
 * one current colour, cursor and clip region. The text routines put the colour back, while the
 * bevel leaves its second colour set and the tiler leaves the clip at full screen. Key matching,
 * length and drawing of labels all go through SplitHotLabel, so they agree on which letter is hot.
 * The drawing routines do not hide the mouse themselves; callers bracket them with HideMouse and
 * ShowMouse.
 */
#include "gui/Drawing.h"

#include <cctype>
#include <cstring>

#include "platform/Kit.h"
#include "platform/Mouse.h"

namespace sylvanto {

void DrawBevel(int colourA, int colourB, int sunken, int x1, int y1, int x2, int y2, int width) {
    const int first = sunken ? colourB : colourA;
    const int second = sunken ? colourA : colourB;
    kit::SetColour(first);
    for (int i = 0; i < width; ++i) {
        // Starts one pixel above the bottom so that the bottom-left corner belongs to the second
        // colour; the second pass starts one below the top and leaves the top-right corner to the
        // first.
        kit::Move(x1 + i, y2 - i - 1);
        kit::LineTo(x1 + i, y1 + i);
        kit::LineTo(x2 - i, y1 + i);
    }
    kit::SetColour(second);
    for (int i = 0; i < width; ++i) {
        kit::Move(x2 - i, y1 + i + 1);
        kit::LineTo(x2 - i, y2 - i);
        kit::LineTo(x1 + i, y2 - i);
    }
}

void DrawShadowText(int shadowColour, int textColour, const char* text, int length) {
    const int x = kit::CursorX();
    const int y = kit::CursorY();
    const int saved = kit::GetColour();
    kit::SetColour(shadowColour);
    kit::Move(x + 1, y + 1);
    kit::Text(text, length);
    kit::SetColour(textColour);
    kit::Move(x, y);
    kit::Text(text, length);
    kit::SetColour(saved);
}

void TileImage(const uint8_t* image, int tileWidth, int tileHeight, int x1, int x2, int y1,
               int y2) {
    if (image == nullptr || tileWidth <= 0 || tileHeight <= 0) return;
    kit::SetClip(x1, x2, y1, y2);
    // Columns run up from the bottom edge; every column of x1..x2 is covered.
    for (int x = x1; x <= x2; x += tileWidth) {
        for (int y = y2; y >= y1; y -= tileHeight) {
            kit::Move(x, y);
            if (x + tileWidth > x2 || y - tileHeight < y1)
                kit::PutImageClipped(image, tileWidth, tileHeight);
            else
                kit::PutImage(image, tileWidth, tileHeight);
        }
    }
    kit::SetClip(0, kit::MaxX(), 0, kit::MaxY());
}

void HideMouse() {
    // Hides nest: from 1, two hides give 0 and -1, and the cursor returns at the second ShowMouse,
    // when the count is 1 again.
    if (--MouseHideCount == 0) mouse::Visible(false);
}

void ShowMouse() {
    if (++MouseHideCount > 0) mouse::Visible(true);
}

HotLabel SplitHotLabel(const char* label) {
    if (label == nullptr) return {"", 0, 0, "", 0};
    const int length = static_cast<int>(std::strlen(label));
    const char* tilde = std::strchr(label, '~');
    if (tilde == nullptr || tilde[1] == '\0') return {label, length, 0, "", 0};
    // For "E~x~it" hotAt is 2 and afterAt 4, giving "E", 'x' and "it". For "E~x" afterAt is held
    // at the length, 3, so the tail is empty.
    const int hotAt = static_cast<int>(tilde - label) + 1;
    const int afterAt = hotAt + 2 <= length ? hotAt + 2 : length;
    return {label, hotAt - 1, label[hotAt], label + afterAt, length - afterAt};
}

char HotKeyOf(const char* label) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(SplitHotLabel(label).hot)));
}

int VisibleLength(const char* label) {
    const HotLabel parts = SplitHotLabel(label);
    return parts.beforeLength + (parts.hot ? 1 : 0) + parts.afterLength;
}

void DrawHotLabel(const char* label, int textColour, int hotColour) {
    const HotLabel parts = SplitHotLabel(label);
    const int saved = kit::GetColour();
    kit::SetColour(textColour);
    kit::Text(parts.before, parts.beforeLength);
    if (parts.hot) {
        kit::SetColour(hotColour);
        kit::Text(&parts.hot, 1);
        kit::SetColour(textColour);
        kit::Text(parts.after, parts.afterLength);
    }
    kit::SetColour(saved);
}

}  // namespace sylvanto

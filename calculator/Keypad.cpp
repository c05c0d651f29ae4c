/*
 * Draws the fixed face of the calculator: the body, the raised keys and their labels, at
 * coordinates for a 640 x 480 screen. SetUpScreen works from back to front, because each filled
 * panel covers what lies under it. The operator symbols can also be drawn on their own, which lets
 * a caller show one in another colour.
 */
#include "Keypad.h"

#include <cstdint>

#include "Draw.h"
#include "Engine.h"
#include "Glyph.h"
#include "Panel.h"
#include "platform/Kit.h"

namespace tallix {
namespace {

// The dim colour of the display's unlit segments, on the DAC's 0..63 scale.
constexpr int kDimGreen = 2;
constexpr uint8_t kDimGreenRgb[3] = {0, 22, 0};

void DrawKeys() {
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 5; ++i) {
            // Shifting columns 0 to 2 left and the others right widens the gap before the operator
            // keys from 20 to 40 pixels.
            int off = i <= 2 ? -10 : 10;
            // Rows 2 and 3 both draw this same panel, so the repeat changes nothing.
            if (i == 4 && j >= 2) {
                DrawPanel(i * 120 + 30 + off, 280, i * 120 + 130 + off, 440, kColourBody);  // tall "="
            } else if (j == 3 && i <= 1) {
                DrawPanel(30 + off, j * 90 + 100, 250 + off, j * 90 + 170, kColourBody);    // wide "0"
            } else {
                DrawPanel(i * 120 + 30 + off, j * 90 + 100, i * 120 + 130 + off, j * 90 + 170, kColourBody);
            }
        }
    }
}

// Unlit segments of a label come out in 15 - 8 = 7, the body colour, and so vanish on the key.
void DrawLabels() {
    DrawGlyph(0, 110, 365, kColourLabel);
    DrawGlyph(kGlyphPoint, 290, 355, kColourLabel);
    DrawGlyph(kGlyphC, 550, 95, kColourLabel);
    DrawLine(573, 244, 584, 244, kColourLabel);  // underlines the E of CE
    DrawGlyph(kGlyphC, 540, 185, kColourLabel);
    DrawGlyph(kGlyphE, 560, 185, kColourLabel);
    for (int n = 1; n <= 3; ++n) DrawGlyph(n, 120 * n - 70, 275, kColourLabel);
    for (int n = 4; n <= 6; ++n) DrawGlyph(n, 120 * n - 430, 185, kColourLabel);
    for (int n = 7; n <= 9; ++n) DrawGlyph(n, 120 * n - 790, 95, kColourLabel);
    for (int code : {kOpPlus, kOpMinus, kOpTimes, kOpDivide, kOpEquals}) DrawOperatorSymbol(code, kColourLabel);
}

}  // namespace

void SetUpScreen() {
    kit::SetMode(kit::kMode16);
    kit::Erase();
    kit::SetDacs(kDimGreen, 1, kDimGreenRgb);
    DrawPanel(0, 0, 639, 479, kColourBody);
    DrawKeys();
    DrawLabels();
}

// Draws strokes and erases nothing, so a second call with another colour recolours the symbol in
// place. A code without a case, such as 5, draws nothing.
void DrawOperatorSymbol(int code, int colour) {
    switch (code) {
        case kOpPlus:
            DrawBox(440, 404, 460, 406, colour);
            DrawBox(449, 395, 451, 415, colour);
            break;
        case kOpMinus:
            DrawBox(440, 314, 460, 316, colour);
            break;
        case kOpTimes:
            DrawLine(440, 215, 460, 235, colour);
            DrawLine(441, 215, 460, 234, colour);
            DrawLine(440, 216, 459, 235, colour);
            DrawLine(440, 235, 460, 215, colour);
            DrawLine(441, 235, 460, 216, colour);
            DrawLine(440, 234, 459, 215, colour);
            break;
        case kOpDivide:
            DrawBox(440, 134, 460, 136, colour);
            DrawBox(449, 125, 451, 127, colour);
            DrawBox(449, 143, 451, 145, colour);
            break;
        case kOpEquals:
            DrawBox(560, 364, 580, 366, colour);
            DrawBox(560, 354, 580, 356, colour);
            break;
    }
}

}  // namespace tallix

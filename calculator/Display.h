// The display: 23 seven-segment cells in a sunken black panel, and the
// operator highlight on the keypad.
#pragma once
#include <array>
#include <string>

#include "Engine.h"

namespace tallix {

constexpr int kColourLit = 10;

int GlyphCode(char c);
// The glyph codes of the cells, left to right: the text right-aligned,
// a longer text losing its leftmost characters.
std::array<int, kDisplayCells> DisplayCells(const std::string& text);
// Left x of the glyph origin of cell 1..23.
constexpr int CellOriginX(int cell) { return 26 * cell + 1; }

void DrawDisplayPanel();
void RefreshDisplay(const Calculator& calc);

}  // namespace tallix

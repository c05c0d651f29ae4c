// Screen start-up: video mode, caches, palette, tiles, main buttons, the
// opening screen and its wait, and the first page.
#pragma once
#include <string>

namespace sylvanto {

// False when memory ran out; every other problem ends the program.
bool Initialise();

// Position of the first entry whose IndexText equals name without case;
// 0 when none does.
int StartPagePosition(const std::string& name);

// Runs from drive A: or B: draw with the pictures' own palettes, no fades.
bool RunFromFloppy();

// XMS (or else EMS) pages for BackgroundPage and ScreenPage, unless the
// switches turn them off; none leaves every page drawn from its files.
void SetUpScreenCaches();

// The eight buttons along the bottom of the screen; false when one cannot
// be made.
bool CreateMainButtons();

}  // namespace sylvanto

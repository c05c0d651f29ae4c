// Six 64x64 screen-image tiles for button faces and dialog backgrounds.
// Slot 0: dialog button faces; 1: page link button faces; 2: message box and
// list backgrounds; 3-5 stay empty.
#pragma once
#include <cstdint>

namespace sylvanto {

constexpr int kTextureSlots = 6;
constexpr int kTileSize = 64;

// Fills slots 0-2 from the built-in tiles of the mode, each shown at the
// screen's top-left corner and read back (the caller overdraws the screen).
// False when memory runs out; the slots already filled stay until freed.
bool BuildTextureTiles(int mode);
// The image of a slot, or null when the slot is empty or outside 0-5.
const uint8_t* TextureTile(int slot);
void FreeTextureTiles();

}  // namespace sylvanto

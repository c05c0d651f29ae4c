// SDL key events into BIOS codes, through the one key table.
#pragma once
#include <SDL.h>

#include <cstdint>

namespace plat::host {

uint16_t BiosCodeForSdlKey(const SDL_Keysym& key);  // 0: no code (modifier keys alone ...)

}  // namespace plat::host

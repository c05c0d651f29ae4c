// The letter of an Alt+letter key, so that hot keys work with Alt too.
#pragma once
#include <cstdint>

namespace sylvanto {

// For key codes 1000h to 3200h, the letter on the key with that scan code
// (whatever the character byte); 0 for any other code or a non-letter key.
char AltKeyLetter(uint16_t keyCode);

}  // namespace sylvanto

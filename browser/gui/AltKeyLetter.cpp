#include "gui/AltKeyLetter.h"

namespace sylvanto {

namespace {
// Scan codes 10h to 33h of the letter rows; 0 between them.
constexpr char kLetters[36] = {
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', 0,   0,
    0,   0,   'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', 0,
    0,   0,   0,   0,   'Z', 'X', 'C', 'V', 'B', 'N', 'M', 0,
};
}  // namespace

char AltKeyLetter(uint16_t keyCode) {
    if (keyCode < 0x1000 || keyCode > 0x3200) return 0;
    return kLetters[(keyCode >> 8) - 0x10];
}

}  // namespace sylvanto

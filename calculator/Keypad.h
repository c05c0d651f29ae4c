// The calculator body: screen set-up, the keys with their labels, and the
// drawn operator symbols.
#pragma once

namespace tallix {

constexpr int kColourBody = 7, kColourLabel = 15, kColourHighlight = 14;

// Graphics mode, the dark green dim colour, the body and the keypad.
void SetUpScreen();

// The symbol of operator code 1..4 or 6 on its key.
void DrawOperatorSymbol(int code, int colour);

}  // namespace tallix

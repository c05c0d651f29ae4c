// The PC speaker: SDL audio in a window, the terminal bell in a terminal,
// silence when headless.
#pragma once

namespace bios {

void Tone(int hertz, int ms);  // plays a square-wave tone, returns when it ends
void Beep();                   // the viewer's short buzz (about 40 ms)

}  // namespace bios

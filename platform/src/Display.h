// What the backends present: the visible page with its effective palette,
// or the text screen. Shared by the video, text-screen and backend code.
#pragma once
#include <cstdint>

namespace plat::detail {

struct DisplayView {
    bool text = true;                // the 80x25 text screen is on show
    int width = 0, height = 0;       // graphics screen size
    const uint8_t* pixels = nullptr; // visible page, width*height palette indices
    uint8_t rgb[256][3] = {};        // colour of each pixel value (6-bit), attributes applied
};

// Implemented by the video code.
DisplayView CurrentDisplay();
bool MouseCursorShown();             // the kit's cursor flag (mouse code)

// Bumped by everything that changes what is on show (pixels, palette, mode,
// text cells, cursor); backends present when it moved.
void NoteDisplayChanged();
uint64_t DisplayVersion();

// Bumped by writing to a file or the printer. Activity, the display
// version and this count together, tells a look for input made between the
// steps of some work from one made while the program only waits.
void NoteOutput();
uint64_t ActivityVersion();

// Called by every look for input (key test or read, mouse read, press
// counts): the backend pumps events, presents when due, and under the
// headless backend runs the script.
void LookForInput();

}  // namespace plat::detail

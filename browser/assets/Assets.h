#pragma once
// Built-in artwork of the browser, generated at build time (tools/art).
// Every picture is a sequence of 2-byte pixel runs (colour index, count 0-255),
// laid from the bottom row upward, each row left to right, a run wrapping to
// the row above at the right edge. All data is static: callers never free it.
#include <cstdint>

namespace sylvanto::assets {

struct Runs {
    const uint8_t* data;  // runCount * 2 bytes
    int runCount;
    int width;   // pixels per row, as passed to kit::ShowRuns
    int height;  // rows covered by the runs
};

// The 256-colour palette: 768 bytes, red/green/blue per entry, 6-bit values.
// Entries 10-245 are the colours of all 256-colour artwork. Entries 0-9 and
// 246-255 are the fixed system colours; the artwork may use them, and the
// generator should fill them with these values (gui/Palette.cpp writes its
// own copy of them over whatever this table holds):
//   0 (0,0,0)     1 (32,0,0)    2 (0,32,0)    3 (32,32,0)   4 (0,0,32)
//   5 (32,0,32)   6 (0,32,32)   7 (48,48,48)  8 (48,55,48)  9 (41,50,60)
//   246 (63,62,60) 247 (40,40,41) 248 (32,32,32) 249 (63,0,0) 250 (0,63,0)
//   251 (63,63,0)  252 (0,0,63)   253 (63,0,63)  254 (0,63,63) 255 (63,63,63)
const uint8_t* Palette256();

// Texture tile: slot 0..2, mode 18 or 25; 64x64 pixels.
// Slot 0 is the face of dialog buttons (in mode 18 plain colour 9), slot 1 the
// face of page link buttons, slot 2 the background of message boxes and lists.
// Mode 18 tiles use the 16-colour palette (indexes 0-15) only.
// An unknown slot or mode gives {nullptr, 0, 64, 64}.
Runs TextureTile(int slot, int mode);

// Main-screen button picture: index 0 Exit, 1 Help, 2 Find, 3 Go To, 4 First,
// 5 Previous, 6 Next, 7 Last; mode 18 or 25. 59 pixels wide (x2 - x1) and 41
// rows high (y 434..474), label text drawn into the picture ("Exit", "Help",
// "Find", "Go To" with the hot letter marked as the art prefers; the four
// navigation pictures are arrows: bar and left arrow, left arrow, right arrow,
// right arrow and bar). An unknown index or mode gives {nullptr, 0, 59, 41}.
Runs MainButtonPicture(int index, int mode);

// Art panel of the About dialog, mode 18 or 25: 207 wide, 71 high, shown with
// its lower-left corner at (68, 155). Unknown mode gives {nullptr, 0, 207, 71}.
Runs AboutArtPanel(int mode);

}  // namespace sylvanto::assets

// Child-process runs of controls and dialogs under the headless backend: a
// script drives keys and mouse, snapshots show the screen at each look for input.
#pragma once
#include <cstdlib>
#include <string>

#include "RunProgram.h"
#include "core/State.h"
#include "gui/ColourScheme.h"
#include "platform/Keyboard.h"
#include "platform/Kit.h"
#include "platform/Mouse.h"
#include "platform/Platform.h"

namespace sylvanto::testing {

// Starts the headless backend on script in mode (call in the child only).
inline void StartHeadless(const std::string& dir, const std::string& script, int mode = 18) {
    testsupport::WriteFile(dir + "/script", script);
    setenv("MARBLEON_BACKEND", "headless", 1);
    setenv("MARBLEON_SCRIPT", (dir + "/script").c_str(), 1);
    static char name[] = "dialog_test";
    static char* argv[] = {name, nullptr};
    plat::Start(1, argv, {"dialog_test", 0x011B});
    kit::SetMode(mode);
    mouse::Init();  // after the mode, so that it spans the whole screen
    VideoMode = mode;
    SelectColourScheme(mode);
}

// As an owner's loop does before it hands a press to a control; gives where it was.
inline void AwaitPress(int& x, int& y) {
    while (mouse::Presses(PrimaryButton(), x, y) == 0) {
    }
}

// Lets the script run up to its next "wait": a snapshot line placed before
// it shows the screen as it is now.
inline void LetScriptSnap() { bios::KeyWaiting(); }

// Diagonal stripes of two colours, so that a restored area is easy to tell.
inline void DrawStripes(int colourA, int colourB) {
    for (int y = 0; y <= kit::MaxY(); ++y)
        for (int x = 0; x <= kit::MaxX(); ++x) {
            kit::SetColour(((x + y) / 7) % 2 ? colourA : colourB);
            kit::Point(x, y);
        }
}

inline bool SameArea(const testsupport::Pgm& a, const testsupport::Pgm& b, int x1, int y1, int x2,
                     int y2) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (a.at(x, y) != b.at(x, y)) return false;
    return true;
}

}  // namespace sylvanto::testing

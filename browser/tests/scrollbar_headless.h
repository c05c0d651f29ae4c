// Starts the headless backend on a script in a death-test child, as the
// mouse tests of the scroll bar and the list dialog need.
#pragma once
#include <cstdlib>
#include <string>

#include "core/State.h"
#include "gui/ColourScheme.h"
#include "platform/Kit.h"
#include "platform/Mouse.h"
#include "platform/Platform.h"
#include "RunProgram.h"

namespace sylvanto::testing {

inline void StartControlHeadless(const std::string& dir, const std::string& script, int mode = 18) {
    testsupport::WriteFile(dir + "/script", script);
    setenv("MARBLEON_BACKEND", "headless", 1);
    setenv("MARBLEON_SCRIPT", (dir + "/script").c_str(), 1);
    static char name[] = "controls_test";
    static char* argv[] = {name, nullptr};
    plat::Start(1, argv, {"controls_test", 0x011B});
    kit::SetMode(mode);
    mouse::Init();  // takes its limits from the mode
    VideoMode = mode;
    SelectColourScheme(mode);
}

// As an owner's loop does before it hands a press to a control; returns where it was.
inline void AwaitPress(int& x, int& y) {
    while (mouse::Presses(PrimaryButton(), x, y) == 0) {
    }
}

}  // namespace sylvanto::testing

// Whether this run can show a window at all, asked before a program draws:
// without one it must not run on invisibly.
#pragma once
#include <string>

namespace plat::host {

// True when SDL loads and a real video driver starts: the one SDL_VIDEODRIVER
// names, else X11 or Wayland where their display is set (SDL's offscreen and
// dummy drivers show nothing and are never picked by themselves). The driver
// found is the one the window backend then opens. False with reason filled in.
bool WindowPossible(std::string& reason);

// The one line a program that cannot show a window writes before it ends with status 1.
[[noreturn]] void CannotOpenWindow(const char* programName, const std::string& reason);

}  // namespace plat::host

// A backend chosen when the program first needs one: a window when one can
// be opened, else the terminal, else a one-line reason and status 1. Runs
// that only print (sylvanto /VER, the switch pages) never ask for a display.
#pragma once
#include <functional>
#include <memory>

#include "host/Host.h"

namespace plat::host {

// choose makes the real backend (it may end the program instead); it is
// called at the first look for input, wait, tone or pointer move.
std::unique_ptr<Host> MakeFirstUseHost(std::function<std::unique_ptr<Host>()> choose, bool mouseAllowed);

}  // namespace plat::host

// Builds without the terminal backends: a run that needs the terminal ends
// before anything is shown, with a line that says why.
#include <cstdio>
#include <cstdlib>

#include "host/Host.h"

namespace plat::host {

namespace {

[[noreturn]] void NoTerminal(const Options& options) {
    std::fprintf(stderr, "%s: cannot use the terminal: this build has no terminal backend (MARBLEON_BACKEND=sdl opens a window)\n",
                 options.programName);
    std::exit(1);
}

}  // namespace

std::unique_ptr<Host> MakeTerminalHost(const Options& options) { NoTerminal(options); }

std::unique_ptr<Host> MakeGraphicsTerminalHost(const Options& options, bool) { NoTerminal(options); }

}  // namespace plat::host

#include <cstdio>
#include <cstdlib>

#include "host/WindowCheck.h"

namespace plat::host {

void CannotOpenWindow(const char* programName, const std::string& reason) {
    std::fprintf(stderr, "%s: cannot open a window: %s (set DISPLAY, or MARBLEON_BACKEND=headless for scripts)\n",
                 programName, reason.c_str());
    std::exit(1);
}

}  // namespace plat::host

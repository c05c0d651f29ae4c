// Builds without the window backend: no window is ever possible, so a
// program goes to the terminal or says why it cannot run.
#include "host/Host.h"
#include "host/WindowCheck.h"

namespace plat::host {

namespace {

constexpr const char* kNoWindowBackend = "this build has no window backend";

}  // namespace

bool WindowPossible(std::string& reason) {
    reason = kNoWindowBackend;
    return false;
}

std::unique_ptr<Host> MakeSdlHost(const Options& options, bool) { CannotOpenWindow(options.programName, kNoWindowBackend); }

}  // namespace plat::host

#include <platform/Platform.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <platform/Printer.h>

#include "host/Host.h"
#include "host/WindowCheck.h"
#include "settings/Settings.h"

namespace plat {

namespace {

std::vector<std::string> arguments;

void ShutdownHost() {
    if (host::Installed()) host::Current().Shutdown();
}

bool IsSet(const char* value) { return value && *value; }

bool OnTerminal() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

// MARBLEON_BACKEND, or the default: a text program on a terminal uses it.
bool ChooseBackend(const ProgramInfo& info, host::Backend& backend) {
    const std::string setting = settings::Value("backend");
    const char* name = setting.c_str();
    if (!IsSet(name)) {
        backend = info.textProgram && OnTerminal() ? host::Backend::Terminal : host::Backend::Sdl;
        return true;
    }
    if (std::strcmp(name, "sdl") == 0) backend = host::Backend::Sdl;
    else if (std::strcmp(name, "headless") == 0) backend = host::Backend::Headless;
    else if (std::strcmp(name, "terminal") == 0) backend = host::Backend::Terminal;
    else return false;
    return true;
}

// A window run with no window possible goes to the terminal when it has one
// and was not asked for a window by name; otherwise it ends here, before
// anything is drawn.
host::Backend WindowOrTerminal(const ProgramInfo& info) {
    std::string reason;
    if (host::WindowPossible(reason)) return host::Backend::Sdl;
    if (settings::Value("backend").empty() && OnTerminal()) return host::Backend::Terminal;
    host::CannotOpenWindow(info.name, reason);
}

bool MouseAllowed() {
    const char* setting = std::getenv("MARBLEON_MOUSE");
    return !(setting && std::strcmp(setting, "none") == 0);
}

}  // namespace

void Start(int argc, char** argv, const ProgramInfo& info) {
    arguments.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
    host::Backend backend;
    if (!ChooseBackend(info, backend)) {
        std::fprintf(stderr, "%s: MARBLEON_BACKEND must be sdl, headless or terminal\n", info.name);
        std::exit(2);
    }
    if (backend == host::Backend::Sdl) backend = WindowOrTerminal(info);
    const host::Options options{info.name, info.closeKey};
    switch (backend) {
        case host::Backend::Sdl: host::Install(backend, host::MakeSdlHost(options, MouseAllowed())); break;
        case host::Backend::Terminal: host::Install(backend, host::MakeGraphicsTerminalHost(options, MouseAllowed())); break;
        case host::Backend::Headless: {
            const char* script = std::getenv("MARBLEON_SCRIPT");
            host::Install(backend, host::MakeHeadlessHost(options, script ? script : "", MouseAllowed()));
            break;
        }
    }
    std::atexit(ShutdownHost);
}

const std::vector<std::string>& Arguments() { return arguments; }

void Exit(int status) {
    printer::EndJob();
    ShutdownHost();
    std::fflush(stdout);
    std::exit(status);
}

}  // namespace plat

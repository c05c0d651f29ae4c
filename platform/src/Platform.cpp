#include <platform/Platform.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <platform/Printer.h>

#include "host/Host.h"
#include "settings/Settings.h"

namespace plat {

namespace {

std::vector<std::string> arguments;

void ShutdownHost() {
    if (host::Installed()) host::Current().Shutdown();
}

bool IsSet(const char* value) { return value && *value; }

#ifndef __EMSCRIPTEN__
// MARBLEON_BACKEND, or the default: a text program on a terminal uses it.
bool ChooseBackend(const ProgramInfo& info, host::Backend& backend) {
    const std::string setting = settings::Value("backend");
    const char* name = setting.c_str();
    if (!IsSet(name)) {
        const bool onTerminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
        backend = info.textProgram && onTerminal ? host::Backend::Terminal : host::Backend::Sdl;
        return true;
    }
    if (std::strcmp(name, "sdl") == 0) backend = host::Backend::Sdl;
    else if (std::strcmp(name, "headless") == 0) backend = host::Backend::Headless;
    else if (std::strcmp(name, "terminal") == 0) backend = host::Backend::Terminal;
    else return false;
    return true;
}
#endif

bool MouseAllowed() {
    const char* setting = std::getenv("MARBLEON_MOUSE");
    return !(setting && std::strcmp(setting, "none") == 0);
}

#ifdef __EMSCRIPTEN__
// In the browser the page is the one backend; its script runs when the page was given one.
void StartWeb(const ProgramInfo& info) {
    const host::Options options{info.name, info.closeKey};
    const char* script = std::getenv("MARBLEON_SCRIPT");
    host::Install(host::Backend::Web, IsSet(script) ? host::MakeWebScriptHost(options, script, MouseAllowed())
                                                    : host::MakeWebHost(options, MouseAllowed()));
    std::atexit(ShutdownHost);
}
#endif

}  // namespace

void Start(int argc, char** argv, const ProgramInfo& info) {
    arguments.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
#ifdef __EMSCRIPTEN__
    StartWeb(info);
#else
    host::Backend backend;
    if (!ChooseBackend(info, backend)) {
        std::fprintf(stderr, "%s: MARBLEON_BACKEND must be sdl, headless or terminal\n", info.name);
        std::exit(2);
    }
    const host::Options options{info.name, info.closeKey};
    switch (backend) {
        case host::Backend::Sdl: host::Install(backend, host::MakeSdlHost(options, MouseAllowed())); break;
        case host::Backend::Terminal: host::Install(backend, host::MakeTerminalHost(options)); break;
        case host::Backend::Headless: {
            const char* script = std::getenv("MARBLEON_SCRIPT");
            host::Install(backend, host::MakeHeadlessHost(options, script ? script : "", MouseAllowed()));
            break;
        }
        case host::Backend::Web: break;  // only in the browser build
    }
    std::atexit(ShutdownHost);
#endif
}

const std::vector<std::string>& Arguments() { return arguments; }

void Exit(int status) {
    printer::EndJob();
    ShutdownHost();
    std::fflush(stdout);
    std::exit(status);
}

}  // namespace plat

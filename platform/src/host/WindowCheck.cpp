/*
 * Tests for a window by starting SDL's video with a driver and shutting it down again. A driver
 * named in the environment is the only one tried; otherwise the first desktop driver in SDL's
 * order that starts is taken.
 */
#include "host/WindowCheck.h"

#include <cstdlib>
#include <cstring>

#include "host/SdlLibrary.h"

namespace plat::host {

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// The desktop drivers, each only where its display is named.
bool DesktopDriver(const char* driver) {
    if (std::strcmp(driver, "x11") == 0) return IsSet("DISPLAY");
    if (std::strcmp(driver, "wayland") == 0) return IsSet("WAYLAND_DISPLAY");
    return false;
}

bool Starts(const SdlLibrary& sdl, const char* driver, std::string& reason) {
    if (sdl.SDL_VideoInit(driver) != 0) {
        reason = sdl.SDL_GetError();
        return false;
    }
    sdl.SDL_VideoQuit();
    return true;
}

}  // namespace

bool WindowPossible(std::string& reason) {
    const char* why = "";
    const SdlLibrary* sdl = LoadSdl(&why);
    if (!sdl) {
        reason = why;
        return false;
    }
    if (IsSet("SDL_VIDEODRIVER")) return Starts(*sdl, nullptr, reason);
    // Remains only if the loop tries no driver; a failed start replaces it with SDL's error.
    reason = "no display, neither DISPLAY nor WAYLAND_DISPLAY is set";
    for (int i = 0; i < sdl->SDL_GetNumVideoDrivers(); ++i) {
        const char* driver = sdl->SDL_GetVideoDriver(i);
        if (!driver || !DesktopDriver(driver) || !Starts(*sdl, driver, reason)) continue;
        // The trial start was undone, so this hint carries the choice to the next one.
        sdl->SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        return true;
    }
    return false;
}

}  // namespace plat::host

// SDL is opened at run time, and only when a window is asked for: programs
// run headless or in a terminal never load it and the many libraries it
// brings, which keeps their start quick.
#pragma once
#include <SDL.h>

#include "RunTimeLibrary.h"

namespace plat::host {

#define MARBLEON_SDL_FUNCTIONS(X)                                                                      \
    X(SDL_Init) X(SDL_InitSubSystem) X(SDL_SetHint) X(SDL_Quit) X(SDL_GetError) X(SDL_GetDesktopDisplayMode)          \
    X(SDL_CreateWindow) X(SDL_DestroyWindow) X(SDL_SetWindowMinimumSize) X(SDL_SetWindowFullscreen)    \
    X(SDL_WarpMouseInWindow) X(SDL_ShowCursor) X(SDL_CreateRenderer) X(SDL_DestroyRenderer)            \
    X(SDL_SetRenderDrawColor) X(SDL_RenderSetLogicalSize) X(SDL_RenderSetIntegerScale)                 \
    X(SDL_RenderLogicalToWindow) X(SDL_RenderClear) X(SDL_RenderCopy) X(SDL_RenderPresent)             \
    X(SDL_CreateTexture) X(SDL_UpdateTexture) X(SDL_DestroyTexture) X(SDL_PollEvent) X(SDL_WaitEventTimeout)                   \
    X(SDL_OpenAudioDevice) X(SDL_PauseAudioDevice) X(SDL_CloseAudioDevice)                             \
    X(SDL_CreateRGBSurfaceWithFormatFrom) X(SDL_SetWindowIcon) X(SDL_FreeSurface)                \
    X(SDL_GetNumVideoDrivers) X(SDL_GetVideoDriver) X(SDL_VideoInit) X(SDL_VideoQuit)   \
    X(SDL_GetRendererInfo) X(SDL_GL_GetProcAddress) X(SDL_GetCurrentVideoDriver)

struct SdlLibrary {
    MARBLEON_SDL_FUNCTIONS(MARBLEON_FUNCTION_POINTER)
    void FindAll(detail::SharedObjects& objects) { MARBLEON_SDL_FUNCTIONS(MARBLEON_FIND_FUNCTION) }
};

// The library with every function found, or null; *error then says why.
const SdlLibrary* LoadSdl(const char** error);

// Keeps ALSA's library, which SDL's sound opens, from writing its own
// complaints to standard error (a screenful at the first tone on a machine
// with no sound card). Call before SDL's sound starts.
void QuietenAlsa();

// When the X server goes away, Xlib ends the program through exit(), whose
// handlers would have SDL close its window over the dead connection, and
// SDL then waits there for ever. This makes the program say so in one line
// and end at once (status 1). Call once SDL has opened its X11 display.
void EndWhenTheDisplayGoes(const char* programName);

}  // namespace plat::host

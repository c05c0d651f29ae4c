#include "host/SdlLibrary.h"

#include <dlfcn.h>

namespace plat::host {

namespace {

constexpr const char* kSoname = "libSDL2-2.0.so.0";

template <typename Function>
bool Find(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format,
                                 ...);

void SayNothing(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietenAlsa() {
    // Kept loaded: SDL's own dlopen of the same library then shares this handler.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&SayNothing);
}

const SdlLibrary* LoadSdl(const char** error) {
    static SdlLibrary library;
    static const char* failure = nullptr;
    static bool tried = false;
    if (!tried) {
        tried = true;
        void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
        if (!handle) failure = dlerror();
#define MARBLEON_SDL_FIND(name) \
    if (handle && !failure && !Find(handle, #name, library.name)) failure = "SDL lacks " #name;
        MARBLEON_SDL_FUNCTIONS(MARBLEON_SDL_FIND)
#undef MARBLEON_SDL_FIND
    }
    if (failure) {
        if (error) *error = failure;
        return nullptr;
    }
    return &library;
}

}  // namespace plat::host

#include "host/SdlLibrary.h"

#include <dlfcn.h>

namespace plat::host {

namespace {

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
    return detail::LoadLibrary<SdlLibrary>({"libSDL2-2.0.so.0"}, error);
}

}  // namespace plat::host

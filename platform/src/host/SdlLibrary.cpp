#include "host/SdlLibrary.h"

namespace plat::host {

const SdlLibrary* LoadSdl(const char** error) {
    return detail::LoadLibrary<SdlLibrary>({"libSDL2-2.0.so.0"}, error);
}

}  // namespace plat::host

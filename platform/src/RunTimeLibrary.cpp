#include "RunTimeLibrary.h"

#include <dlfcn.h>

#include "Messages.h"

namespace plat::detail {

SharedObjects::SharedObjects(std::initializer_list<const char*> sonames) {
    for (const char* soname : sonames) {
        // Never closed: the functions are used until the program ends.
        void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            failure_ = dlerror();
            return;
        }
        handles_.push_back(handle);
    }
}

void* SharedObjects::Symbol(const char* name) {
    if (!failure_.empty()) return nullptr;
    for (void* handle : handles_) {
        if (void* symbol = dlsym(handle, name)) return symbol;
    }
    failure_ = std::string(name) + " is missing from its library";
    return nullptr;
}

void TellMissing(const char* what, const char* why) { Tell(std::string(what) + ": " + why); }

}  // namespace plat::detail

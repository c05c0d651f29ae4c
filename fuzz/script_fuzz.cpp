// The headless harness script parser.
#include <cstdint>
#include <string_view>

#include "host/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    plat::host::Script script = plat::host::ParseScript(text);
    if (script.badLine < 0 || (script.badLine > 0 && script.error.empty())) std::abort();
    for (const auto& command : script.commands) {
        if (command.line < 1 || command.ticks < 0) std::abort();
    }
    return 0;
}

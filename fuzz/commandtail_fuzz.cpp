// The picture shower's command tail.
#include <cstdint>
#include <string_view>

#include "CommandTail.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view tail(reinterpret_cast<const char*>(data), size);
    pixlet::ReadNumber(tail);
    auto request = pixlet::ParseCommandTail(tail);
    // A name without a dot gains ".PCX"; otherwise the name comes from the tail.
    if (request && request->file.size() > tail.size() + 4) std::abort();
    return 0;
}

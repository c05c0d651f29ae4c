#include "core/FreeMemory.h"

#include <climits>
#include <string_view>

#include "core/DataStream.h"
#include "platform/Dos.h"

namespace sylvanto {

long long FreeMemoryBytes() {
    auto file = dos::File::Open("/proc/meminfo", dos::Mode::Read);
    if (!file) return LLONG_MAX;
    char text[4096];
    long got = file->Read(text, sizeof text - 1);
    if (got <= 0) return LLONG_MAX;
    std::string_view info(text, static_cast<size_t>(got));
    constexpr std::string_view kKey = "MemAvailable:";
    size_t at = info.find(kKey);
    if (at == std::string_view::npos) return LLONG_MAX;
    long kilobytes = ParseNumber(info.substr(at + kKey.size()));
    return static_cast<long long>(kilobytes) * 1024;
}

bool MemoryIsLow() { return FreeMemoryBytes() <= kMemoryReserveBytes; }

}  // namespace sylvanto

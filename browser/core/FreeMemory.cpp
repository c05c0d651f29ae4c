#include "core/FreeMemory.h"

#include <climits>
#include <cstdint>
#include <string_view>

#include "core/DataStream.h"
#include "platform/Clock.h"
#include "platform/Dos.h"

namespace sylvanto {

namespace {

long long ReadFreeMemory() {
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

}  // namespace

// The system's figure changes with the whole machine's use, not with each
// question the program asks, so one reading serves every question within
// the same clock tick.
long long FreeMemoryBytes() {
    static bool read = false;
    static uint32_t readAt = 0;
    static long long bytes = 0;
    const uint32_t now = bios::Ticks();
    if (!read || now != readAt) {
        bytes = ReadFreeMemory();
        readAt = now;
        read = true;
    }
    return bytes;
}

bool MemoryIsLow() { return FreeMemoryBytes() <= kMemoryReserveBytes; }

}  // namespace sylvanto

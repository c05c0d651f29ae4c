// What the system can still give the program: MemAvailable of /proc/meminfo.
// The figure moves with the whole machine's use, not with each question, so
// one reading serves every question within a clock tick's time; that time is
// the platform's own and not a clock the program is seen reading (a waiting
// program then stays idle).
#include <climits>
#include <cstdio>
#include <cstring>

#include "host/Host.h"
#include "input/TickMath.h"
#include "platform/Platform.h"

namespace plat {

namespace {

long long ReadAvailableMemory() {
    std::FILE* file = std::fopen("/proc/meminfo", "r");
    if (!file) return LLONG_MAX;
    long long kilobytes = -1;
    char line[256];
    while (kilobytes < 0 && std::fgets(line, sizeof line, file)) {
        if (std::strncmp(line, "MemAvailable:", 13) == 0 && std::sscanf(line + 13, "%lld", &kilobytes) != 1) break;
    }
    std::fclose(file);
    return kilobytes < 0 ? LLONG_MAX : kilobytes * 1024;
}

}  // namespace

long long AvailableMemoryBytes() {
    static bool read = false;
    static int64_t readInTick = 0;
    static long long bytes = 0;
    const int64_t tick = input::TickAt(host::Current().NowUs());
    if (!read || tick != readInTick) {
        bytes = ReadAvailableMemory();
        readInTick = tick;
        read = true;
    }
    return bytes;
}

}  // namespace plat

// The BIOS tick count as a function of time: 1573040 ticks a day (18.2 a second).
#pragma once
#include <cstdint>

namespace plat::input {

constexpr int64_t kUsPerDay = 86400LL * 1000000;
constexpr int64_t kTicksPerDay = 1573040;

// Ticks since the first midnight (not wrapped).
constexpr int64_t TickAt(int64_t us) {
    return us / kUsPerDay * kTicksPerDay + us % kUsPerDay * kTicksPerDay / kUsPerDay;
}

// The first microsecond at which the count reaches tick.
constexpr int64_t StartOfTick(int64_t tick) {
    return tick / kTicksPerDay * kUsPerDay + (tick % kTicksPerDay * kUsPerDay + kTicksPerDay - 1) / kTicksPerDay;
}

}  // namespace plat::input

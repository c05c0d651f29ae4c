// Wall-clock time for the interactive backends: microseconds since the
// local midnight of the day the program started.
#pragma once
#include <chrono>
#include <cstdint>
#include <ctime>
#include <mutex>

namespace plat::host {

class RealClock {
public:
    RealClock() : startSystem_(std::chrono::system_clock::now()), start_(std::chrono::steady_clock::now()) {}

    int64_t NowUs() const {
        std::call_once(midnightFound_, [this] { midnightOffsetUs_ = SinceLocalMidnightUs(startSystem_); });
        const auto elapsed = std::chrono::steady_clock::now() - start_;
        return midnightOffsetUs_ + std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
    }

private:
    // The local time of day is looked up at the first reading, not at the
    // start: that reads the time zone, which a run may never need.
    static int64_t SinceLocalMidnightUs(std::chrono::system_clock::time_point when) {
        const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
        std::tm local{};
        localtime_r(&seconds, &local);
        const auto sinceSecond = when - std::chrono::system_clock::from_time_t(seconds);
        return (local.tm_hour * 3600LL + local.tm_min * 60 + local.tm_sec) * 1000000 +
               std::chrono::duration_cast<std::chrono::microseconds>(sinceSecond).count();
    }

    std::chrono::system_clock::time_point startSystem_;
    std::chrono::steady_clock::time_point start_;
    mutable std::once_flag midnightFound_;
    mutable int64_t midnightOffsetUs_ = 0;
};

// Sleeps about us microseconds (at most 1 ms at a time for the callers' loops).
void SleepUs(int64_t us);

}  // namespace plat::host

// Wall-clock time for the interactive backends: microseconds since the
// local midnight of the day the program started.
#pragma once
#include <chrono>
#include <cstdint>
#include <ctime>

namespace plat::host {

class RealClock {
public:
    RealClock() {
        const auto now = std::chrono::system_clock::now();
        const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
        std::tm local{};
        localtime_r(&seconds, &local);
        const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
        midnightOffsetUs_ = (local.tm_hour * 3600LL + local.tm_min * 60 + local.tm_sec) * 1000000 +
                            std::chrono::duration_cast<std::chrono::microseconds>(sinceSecond).count();
        start_ = std::chrono::steady_clock::now();
    }

    int64_t NowUs() const {
        const auto elapsed = std::chrono::steady_clock::now() - start_;
        return midnightOffsetUs_ + std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
    }

private:
    int64_t midnightOffsetUs_ = 0;
    std::chrono::steady_clock::time_point start_;
};

// Sleeps about us microseconds (at most 1 ms at a time for the callers' loops).
void SleepUs(int64_t us);

}  // namespace plat::host

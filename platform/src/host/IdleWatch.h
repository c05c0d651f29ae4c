// Whether a look for input may wait: when nothing happened since the
// previous look (no event came, nothing changed on the screen, nothing was
// written), the program is only waiting, and the look may block until the
// next event or the next change of a clock the program reads (its next
// tick, or its next second). The program notices no difference, and the
// machine stays idle.
#pragma once
#include <algorithm>
#include <cstdint>

#include "Display.h"
#include "input/Input.h"

namespace plat::host {

class IdleWatch {
public:
    // True when there was no event and no activity since the previous call.
    bool Idle(bool gotEvent) {
        const uint64_t now = detail::ActivityVersion();
        const bool idle = !gotEvent && now == seen_;
        seen_ = now;
        return idle;
    }

private:
    uint64_t seen_ = ~uint64_t{0};
};

// How long a waiting look may block from nowUs: to the next change of a
// clock the program reads, or deadlineUs when that comes first; whole
// milliseconds, at least one.
inline int WaitMs(int64_t nowUs, int64_t deadlineUs) {
    const int64_t until = std::min(input::NextClockChangeUs(nowUs), deadlineUs);
    return static_cast<int>(std::max<int64_t>(1, (until - nowUs + 999) / 1000));
}

}  // namespace plat::host

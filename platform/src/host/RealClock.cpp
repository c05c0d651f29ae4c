/*
 * Pauses the calling thread through nanosleep; zero or less returns at once.
 */
#include "host/RealClock.h"

#include <time.h>

namespace plat::host {

void SleepUs(int64_t us) {
    if (us <= 0) return;
    const timespec pause{0, static_cast<long>(us) * 1000};
    nanosleep(&pause, nullptr);
}

}  // namespace plat::host

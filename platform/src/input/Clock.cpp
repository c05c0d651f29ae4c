#include <platform/Clock.h>

#include "host/Host.h"
#include "input/TickMath.h"

using plat::input::kTicksPerDay;
using plat::input::kUsPerDay;
using plat::input::StartOfTick;
using plat::input::TickAt;

namespace bios {

uint32_t Ticks() { return static_cast<uint32_t>(TickAt(plat::host::Current().NowUs()) % kTicksPerDay); }

void WaitTicks(int ticks) {
    if (ticks <= 0) return;
    plat::host::Host& host = plat::host::Current();
    host.PassUntil(StartOfTick(TickAt(host.NowUs()) + ticks));
}

void DelayMs(int ms) {
    if (ms <= 0) return;
    plat::host::Host& host = plat::host::Current();
    host.PassUntil(host.NowUs() + int64_t{ms} * 1000);
}

long SecondsOfDay() { return static_cast<long>(plat::host::Current().NowUs() % kUsPerDay / 1000000); }

}  // namespace bios

// The BIOS clock: ticks at 18.2 a second, waits and delays, time of day.
// Under the headless backend time is virtual (waits pass at once).
#pragma once
#include <cstdint>

namespace bios {

uint32_t Ticks();              // BIOS tick count since midnight (wraps at 1573040)
void WaitTicks(int ticks);     // waits n ticks (looks for input meanwhile only to keep the window alive)
void DelayMs(int ms);          // run-time delay in milliseconds
long SecondsOfDay();           // time of day in whole seconds, 0..86399

}  // namespace bios

// The kit's clock and speaker calls, served by the BIOS layer.
#include "platform/Clock.h"
#include "platform/Kit.h"
#include "platform/Speaker.h"

namespace kit {

void WaitTicks(int ticks) { bios::WaitTicks(ticks); }
uint32_t Ticks() { return bios::Ticks(); }

void Sound(int hertz, int ticks) {
    if (ticks > 0) bios::Tone(hertz, ticks * 10000 / 182);  // 18.2 ticks a second
}

}  // namespace kit

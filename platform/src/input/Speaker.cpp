#include <platform/Speaker.h>

#include "host/Host.h"

namespace bios {

void Tone(int hertz, int ms) {
    if (ms > 0) plat::host::Current().Tone(hertz, ms);
}

void Beep() { plat::host::Current().Beep(); }

}  // namespace bios

/*
 * Measures available memory; having exactly the reserve left already counts as low.
 */
#include "core/FreeMemory.h"

#include "platform/Platform.h"

namespace sylvanto {

long long FreeMemoryBytes() { return plat::AvailableMemoryBytes(); }

bool MemoryIsLow() { return FreeMemoryBytes() <= kMemoryReserveBytes; }

}  // namespace sylvanto

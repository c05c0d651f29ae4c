// How much memory the system can still give the program.
#pragma once
#include <functional>

namespace sylvanto {

// Work that needs memory stops with "Not enough free memory to run
// program." when this much or less is left.
constexpr long long kMemoryReserveBytes = 10000;

// Bytes the system could still hand out (plat::AvailableMemoryBytes).
long long FreeMemoryBytes();
bool MemoryIsLow();

using FreeMemoryGauge = std::function<long long()>;

}  // namespace sylvanto

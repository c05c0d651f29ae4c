/*
 * Two process-wide counters that only grow let a reader spot change by comparing against a
 * remembered value; relaxed atomics count exactly but order no other memory.
 */
#include "Display.h"

#include <atomic>

namespace plat::detail {

namespace {
std::atomic<uint64_t> displayVersion{0};
std::atomic<uint64_t> outputCount{0};
}

void NoteDisplayChanged() { displayVersion.fetch_add(1, std::memory_order_relaxed); }
uint64_t DisplayVersion() { return displayVersion.load(std::memory_order_relaxed); }
void NoteOutput() { outputCount.fetch_add(1, std::memory_order_relaxed); }
uint64_t ActivityVersion() { return DisplayVersion() + outputCount.load(std::memory_order_relaxed); }

}  // namespace plat::detail

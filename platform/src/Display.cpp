#include "Display.h"

#include <atomic>

namespace plat::detail {

namespace {
std::atomic<uint64_t> displayVersion{0};
}

void NoteDisplayChanged() { displayVersion.fetch_add(1, std::memory_order_relaxed); }
uint64_t DisplayVersion() { return displayVersion.load(std::memory_order_relaxed); }

}  // namespace plat::detail

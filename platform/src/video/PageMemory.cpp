#include "PageMemory.h"

#include <bitset>
#include <new>

#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
#include <sys/mman.h>
#define MARBLEON_PAGE_REGION 1
#endif

namespace plat::detail {

namespace {

#ifdef MARBLEON_PAGE_REGION
constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kSlotBytes = 640 * 480;
constexpr size_t kSlots = kHugePage / kSlotBytes;  // six pages; more come from the heap

// One huge page's worth of slots, aligned so that the kernel can back it
// with one; where it cannot, the slots are ordinary memory. Used from the
// program's own thread, as the kit is.
class Region {
public:
    void* Take(size_t bytes) {
        if (bytes > kSlotBytes || !Reserved()) return nullptr;
        for (size_t slot = 0; slot < kSlots; ++slot) {
            if (used_[slot]) continue;
            used_[slot] = true;
            return base_ + slot * kSlotBytes;
        }
        return nullptr;
    }
    bool Give(void* block) {
        auto* bytes = static_cast<uint8_t*>(block);
        if (!base_ || bytes < base_ || bytes >= base_ + kHugePage) return false;
        used_[static_cast<size_t>(bytes - base_) / kSlotBytes] = false;
        return true;
    }

private:
    bool Reserved() {
        if (tried_) return base_ != nullptr;
        tried_ = true;
        // Twice the size, so that an aligned huge page lies inside; the rest is given back.
        void* mapped = mmap(nullptr, 2 * kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) return false;
        const auto start = reinterpret_cast<uintptr_t>(mapped);
        const uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
        if (aligned > start) munmap(mapped, aligned - start);
        munmap(reinterpret_cast<void*>(aligned + kHugePage), start + kHugePage - aligned);
        base_ = reinterpret_cast<uint8_t*>(aligned);
        madvise(base_, kHugePage, MADV_HUGEPAGE);  // a hint: without it the slots still work
        return true;
    }

    uint8_t* base_ = nullptr;
    bool tried_ = false;
    std::bitset<kSlots> used_;
};

Region& PageRegion() {
    static Region region;
    return region;
}
#endif

}  // namespace

void* AllocatePageMemory(size_t bytes) {
#ifdef MARBLEON_PAGE_REGION
    if (void* block = PageRegion().Take(bytes)) return block;
#endif
    return ::operator new(bytes);
}

void FreePageMemory(void* block, size_t) {
#ifdef MARBLEON_PAGE_REGION
    if (PageRegion().Give(block)) return;
#endif
    ::operator delete(block);
}

}  // namespace plat::detail

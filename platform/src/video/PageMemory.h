// Memory for the kit's pages. A 640x480 page is 75 memory pages; fresh from
// the heap each of them costs a fault on first touch. Pages up to that size
// come instead from one region the kernel may back with a single huge page.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat::detail {

void* AllocatePageMemory(size_t bytes);
void FreePageMemory(void* block, size_t bytes);

template <typename T>
struct PageAllocator {
    using value_type = T;
    PageAllocator() = default;
    template <typename U>
    PageAllocator(const PageAllocator<U>&) {}
    T* allocate(size_t count) { return static_cast<T*>(AllocatePageMemory(count * sizeof(T))); }
    void deallocate(T* block, size_t count) { FreePageMemory(block, count * sizeof(T)); }
    template <typename U>
    bool operator==(const PageAllocator<U>&) const { return true; }
};

using PageBytes = std::vector<uint8_t, PageAllocator<uint8_t>>;

}  // namespace plat::detail

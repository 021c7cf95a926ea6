#pragma once
// Counts heap allocations made through global operator new, for "no allocation per frame" checks.
// Include in exactly one translation unit of a binary, with SKY_COUNTING_ALLOCATOR_DEFINE defined there.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace sky_bench {
inline std::atomic<long long> gAllocations{0};
inline long long Allocations() { return gAllocations.load(std::memory_order_relaxed); }
}  // namespace sky_bench

#ifdef SKY_COUNTING_ALLOCATOR_DEFINE
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    sky_bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif

#include "engine/core/ObjectPool.h"

#include <algorithm>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define SKY_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKY_POOL_ASAN 1
#endif
#endif
#ifdef SKY_POOL_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace engine::pool {
namespace {
// 16-byte classes up to 4 KiB cover every component; anything larger is rare enough for the heap.
constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = 256;
constexpr std::size_t kSlabBytes = 32 * 1024;
constexpr std::size_t kSlabBlocks = 64;

struct FreeNode {
    FreeNode* next;
};
FreeNode* gFree[kClasses] = {};
void* gSlabs = nullptr;
constexpr std::size_t kSlabHeader = kGranule;  // keeps the blocks 16-byte aligned
Stats gStats;

std::size_t ClassOf(std::size_t bytes) { return (bytes ? bytes - 1 : 0) / kGranule; }

// Under AddressSanitizer a block on a free list is poisoned, so a use after destroy still reports.
void Poison(void* p, std::size_t bytes) {
#ifdef SKY_POOL_ASAN
    ASAN_POISON_MEMORY_REGION(p, bytes);
#else
    (void)p, (void)bytes;
#endif
}
void Unpoison(void* p, std::size_t bytes) {
#ifdef SKY_POOL_ASAN
    ASAN_UNPOISON_MEMORY_REGION(p, bytes);
#else
    (void)p, (void)bytes;
#endif
}
}  // namespace

void* Allocate(std::size_t bytes) {
    std::size_t c = ClassOf(bytes);
    if (c >= kClasses) return ::operator new(bytes);
    std::size_t blockBytes = (c + 1) * kGranule;
    if (FreeNode* n = gFree[c]) {
        Unpoison(n, blockBytes);  // the whole block, link included, is poisoned while free
        gFree[c] = n->next;
        ++gStats.reused;
        return n;
    }
    // A battle's busiest moment makes more blasts than any before it: take a few blocks at a time,
    // so that a new peak seldom reaches the heap.
    std::size_t count = std::clamp<std::size_t>(kSlabBytes / blockBytes, 1, kSlabBlocks);
    // Each slab starts with a link to the one before, so that every slab stays reachable (and leak
    // checkers see the pool's memory as kept, not lost).
    char* raw = static_cast<char*>(::operator new(kSlabHeader + blockBytes * count));
    *reinterpret_cast<void**>(raw) = gSlabs;
    gSlabs = raw;
    char* slab = raw + kSlabHeader;
    ++gStats.fromHeap;
    for (std::size_t i = count; i-- > 1;) Free(slab + i * blockBytes, blockBytes);
    return slab;
}

void Free(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    std::size_t c = ClassOf(bytes);
    if (c >= kClasses) {
        ::operator delete(p);
        return;
    }
    auto* n = static_cast<FreeNode*>(p);
    n->next = gFree[c];
    gFree[c] = n;
    Poison(p, (c + 1) * kGranule);  // a use after destroy reports, the vtable pointer included
}

Stats GetStats() { return gStats; }

}  // namespace engine::pool

#include "engine/core/internal/ObjectPool.h"

#include <algorithm>
#include <bit>
#include <cmath>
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
// 16-byte classes up to 256 bytes; above that four classes per doubling (320, 384, 448, 512, 640...)
// up to 1 MiB, so that objects and lists of about one size share a class, and a blast of a kind
// not seen before finds blocks that others of its size gave back. A list that grows hands its old
// block to the next list of that size. Anything larger is rare enough for the heap.
constexpr std::size_t kGranule = 16;
constexpr std::size_t kFineLimit = 256;
constexpr std::size_t kFineClasses = kFineLimit / kGranule;
constexpr int kFirstDoubling = 8; // 2^8 = kFineLimit
constexpr int kLastDoubling = 20; // 1 MiB
constexpr std::size_t kClasses = kFineClasses + std::size_t(kLastDoubling - kFirstDoubling) * 4;
constexpr std::size_t kLargeLimit = std::size_t(1) << kLastDoubling;
// A class's first slab holds up to 64 blocks in 32 KiB; each further one twice as many blocks as the
// last, up to 256 KiB, so that a battle that keeps breaking its record reaches the heap seldom.
constexpr std::size_t kFirstSlabBytes = std::size_t(32) * 1024;
constexpr std::size_t kFirstSlabBlocks = 64;
constexpr std::size_t kFewestSlabBlocks = 1;
constexpr std::size_t kMaxSlabBytes = std::size_t(256) * 1024;
// Classes up to this size keep at least a first slab's worth of blocks free after a reservation,
// even when nothing of their size is in use yet: the first blasts of a kind the battle has not made
// yet, half a minute in, then find blocks waiting instead of the heap.
constexpr std::size_t kReservedUnseenLimit = std::size_t(64) * 1024;
// A class of that size with blocks in use keeps at least this much free: a kind of which a level lays
// out a few (blasts' parts, their particles' lists) peaks at some eighty times that in the fight, four
// times what is in use for the commoner ones, before any battle has taught the pool its peaks. Some
// 3 MiB more over the classes a battle uses, and the program's first battle asks the heap for nothing.
constexpr std::size_t kReservedInUseBytes = std::size_t(192) * 1024;

struct FreeNode {
    FreeNode* next;
};
FreeNode* gFree[kClasses] = {};
std::size_t gFreeCount[kClasses] = {};
std::size_t gInUse[kClasses] = {};
std::size_t gPeak[kClasses] = {};           // the most blocks of the class ever in use at once
std::size_t gNextSlabBlocks[kClasses] = {}; // 0 until the class's first slab
void* gSlabs = nullptr;
constexpr std::size_t kSlabHeader = kGranule; // keeps the blocks 16-byte aligned
Stats gStats;

std::size_t FirstSlabBlocks(std::size_t blockBytes) {
    return std::clamp<std::size_t>(kFirstSlabBytes / blockBytes, kFewestSlabBlocks, kFirstSlabBlocks);
}

// kClasses for a block too large to pool.
std::size_t ClassOf(std::size_t bytes) {
    if (bytes <= kFineLimit) return (bytes ? bytes - 1 : 0) / kGranule;
    if (bytes > kLargeLimit) return kClasses;
    const int k = std::bit_width(bytes - 1) - 1; // 2^k < bytes <= 2^(k+1)
    const std::size_t step = std::size_t(1) << (k - 2);
    const std::size_t quarter = (bytes - (std::size_t(1) << k) + step - 1) / step - 1; // 0..3
    return kFineClasses + std::size_t(k - kFirstDoubling) * 4 + quarter;
}
std::size_t BlockBytes(std::size_t c) {
    if (c < kFineClasses) return (c + 1) * kGranule;
    const int k = kFirstDoubling + int((c - kFineClasses) / 4);
    return (std::size_t(1) << k) + ((c - kFineClasses) % 4 + 1) * (std::size_t(1) << (k - 2));
}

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

void PushFree(std::size_t c, void* p) {
    auto* n = static_cast<FreeNode*>(p);
    n->next = gFree[c];
    gFree[c] = n;
    ++gFreeCount[c];
    Poison(p, BlockBytes(c)); // a use after destroy reports, the vtable pointer included
}

// A slab of `count` blocks of class c, all but the first put on the free list; the first is returned.
// Each slab starts with a link to the one before, so that every slab stays reachable (and leak
// checkers see the pool's memory as kept, not lost).
char* TakeSlab(std::size_t c, std::size_t count) {
    const std::size_t blockBytes = BlockBytes(c);
    char* raw = static_cast<char*>(::operator new(kSlabHeader + blockBytes * count));
    *reinterpret_cast<void**>(raw) = gSlabs;
    gSlabs = raw;
    char* slab = raw + kSlabHeader;
    ++gStats.fromHeap;
    gStats.heldBytes += blockBytes * count;
    for (std::size_t i = count; i-- > 1;) PushFree(c, slab + i * blockBytes);
    return slab;
}
} // namespace

void* Allocate(std::size_t bytes) {
    std::size_t c = ClassOf(bytes);
    if (c >= kClasses) return ::operator new(bytes);
    std::size_t blockBytes = BlockBytes(c);
    if (++gInUse[c] > gPeak[c]) gPeak[c] = gInUse[c];
    if (FreeNode* n = gFree[c]) {
        Unpoison(n, blockBytes); // the whole block, link included, is poisoned while free
        gFree[c] = n->next;
        --gFreeCount[c];
        ++gStats.reused;
        return n;
    }
    // A battle's busiest moment makes more blasts than any before it: take many blocks at a time,
    // more with each record, so that a new peak seldom reaches the heap.
    std::size_t& next = gNextSlabBlocks[c];
    if (next == 0) next = FirstSlabBlocks(blockBytes);
    const std::size_t count = next;
    next = std::max<std::size_t>(1, std::min(count * 2, kMaxSlabBytes / blockBytes));
    return TakeSlab(c, count);
}

void Free(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    std::size_t c = ClassOf(bytes);
    if (c >= kClasses) {
        ::operator delete(p);
        return;
    }
    --gInUse[c];
    PushFree(c, p);
}

void Reserve(double share) {
    if (!(share > 0)) return;
    for (std::size_t c = 0; c < kClasses; ++c) {
        // `share` times what is in use (1: double it), and at least enough to reach twice the class's
        // peak (an earlier battle's): the next level is often the busier one.
        const auto byShare = static_cast<std::size_t>(std::llround(double(gInUse[c]) * share));
        const std::size_t toPeak = 2 * gPeak[c] > gInUse[c] ? 2 * gPeak[c] - gInUse[c] : 0;
        std::size_t wanted = std::max(byShare, toPeak);
        if (BlockBytes(c) <= kReservedUnseenLimit) {
            // At least a first slab's worth free, as a class's first use would take.
            const std::size_t first = FirstSlabBlocks(BlockBytes(c));
            wanted = std::max(wanted, first);
            if (gInUse[c] > 0) wanted = std::max(wanted, kReservedInUseBytes / BlockBytes(c));
            if (gNextSlabBlocks[c] == 0)
                gNextSlabBlocks[c] =
                    std::max<std::size_t>(1, std::min(first * 2, kMaxSlabBytes / BlockBytes(c)));
        }
        if (gFreeCount[c] >= wanted) continue;
        // One slab for the whole shortfall; the block it hands back goes on the free list too.
        PushFree(c, TakeSlab(c, wanted - gFreeCount[c]));
    }
}

Stats GetStats() {
    return gStats;
}

} // namespace engine::pool

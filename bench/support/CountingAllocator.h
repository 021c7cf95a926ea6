#pragma once
// Counts heap allocations made through global operator new, for "no allocation per frame" checks.
// Include in exactly one translation unit of a binary, with SKY_COUNTING_ALLOCATOR_DEFINE defined there.
//
// Finding where they come from: run the benchmark with SKY_ALLOC_TRACE=1. A benchmark reads
// Allocations() once before its timed frames and once after; with the variable set, the first read
// of each pair starts recording the call stack of every allocation and the second stops it. At exit
// the stacks are printed to stderr by count, as "file offset" pairs that tools/alloc_stacks.sh
// turns into function names.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace sky_bench {
inline std::atomic<long long> gAllocations{0};
void ToggleTrace();
inline long long Allocations() {
    ToggleTrace();
    return gAllocations.load(std::memory_order_relaxed);
}
} // namespace sky_bench

#ifdef SKY_COUNTING_ALLOCATOR_DEFINE
#include <dlfcn.h>
#include <execinfo.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace sky_bench {
namespace trace {
constexpr int kDepth = 28;
constexpr int kStacks = 4096;
struct Stack {
    void* frames[kDepth];
    int depth = 0;
    long long count = 0;
};
// Fixed storage: the recorder runs inside operator new and must not allocate itself.
inline Stack gStacks[kStacks];
inline int gUsed = 0;
inline long long gDropped = 0;
inline bool gEnabled = false; // SKY_ALLOC_TRACE is set
inline bool gArmed = false;
inline thread_local bool gInside = false;

__attribute__((noinline)) inline void Record() {
    if (gInside) return;
    gInside = true;
    void* frames[kDepth];
    int depth = backtrace(frames, kDepth);
    int i = 0;
    for (; i < gUsed; ++i)
        if (gStacks[i].depth == depth && std::memcmp(gStacks[i].frames, frames, sizeof(void*) * depth) == 0)
            break;
    if (i < gUsed) {
        ++gStacks[i].count;
    } else if (gUsed < kStacks) {
        Stack& s = gStacks[gUsed++];
        std::memcpy(s.frames, frames, sizeof(void*) * depth);
        s.depth = depth;
        s.count = 1;
    } else {
        ++gDropped;
    }
    gInside = false;
}

inline void Report() {
    long long total = gDropped;
    for (int i = 0; i < gUsed; ++i) total += gStacks[i].count;
    std::fprintf(stderr, "=== allocation stacks: %lld allocations, %d stacks, %lld not recorded\n", total,
                 gUsed, gDropped);
    // Largest count first; a selection sort keeps this free of allocations too.
    for (int n = 0; n < gUsed; ++n) {
        int best = n;
        for (int i = n + 1; i < gUsed; ++i)
            if (gStacks[i].count > gStacks[best].count) best = i;
        Stack tmp = gStacks[n];
        gStacks[n] = gStacks[best];
        gStacks[best] = tmp;
        std::fprintf(stderr, "--- %lld\n", gStacks[n].count);
        for (int f = 2; f < gStacks[n].depth; ++f) { // skip the recorder and operator new
            Dl_info info{};
            void* pc = static_cast<char*>(gStacks[n].frames[f]) - 1; // inside the call, not after it
            if (dladdr(pc, &info) && info.dli_fname)
                std::fprintf(stderr, "%s 0x%zx\n", info.dli_fname,
                             static_cast<size_t>(reinterpret_cast<uintptr_t>(pc) -
                                                 reinterpret_cast<uintptr_t>(info.dli_fbase)));
        }
    }
}
} // namespace trace

void ToggleTrace() {
    static bool checked = false;
    if (!checked) {
        checked = true;
        const char* env = std::getenv("SKY_ALLOC_TRACE");
        trace::gEnabled = env && *env && std::strcmp(env, "0") != 0;
        if (trace::gEnabled) {
            void* warm[4];
            backtrace(warm, 4); // loads the unwinder now, not inside the first recorded allocation
            std::atexit(trace::Report);
        }
    }
    if (trace::gEnabled) trace::gArmed = !trace::gArmed;
}
} // namespace sky_bench

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    sky_bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (sky_bench::trace::gArmed) sky_bench::trace::Record();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#endif

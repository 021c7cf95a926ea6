#pragma once
// Software prefetch for the engine's passes over many objects scattered over the heap: a pass asks
// for the object a few places on while it works on this one, so that the loads overlap. Internal to
// the engine; a pose is prefetched with Transform::PrefetchPose.

#include <cstddef>
#include <cstdint>

namespace engine {

inline constexpr size_t kCacheLine = 64;

// Every cache line of the `bytes` from `p`. Harmless for a null or stale pointer: a prefetch never
// faults.
inline void PrefetchBytes(const void* p, size_t bytes) {
    const uintptr_t first = reinterpret_cast<uintptr_t>(p) & ~uintptr_t(kCacheLine - 1);
    const uintptr_t end = reinterpret_cast<uintptr_t>(p) + bytes;
    for (uintptr_t line = first; line < end; line += kCacheLine)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}

} // namespace engine

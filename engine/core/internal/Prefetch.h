#pragma once
// Software prefetch for the engine's passes over many objects scattered over the heap: a pass asks
// for the object a few places on while it works on this one, so that the loads overlap. Internal to
// the engine; a pose is prefetched with Transform::PrefetchPose.

#include <cstddef>
#include <cstdint>

namespace engine {

inline constexpr size_t kCacheLine = 64;

// The `lines` cache lines from `p` on: p, p + 64, ... Harmless for a null or stale pointer: a
// prefetch never faults.
inline void PrefetchLines(const void* p, size_t lines) {
    const char* bytes = static_cast<const char*>(p);
    for (size_t i = 0; i < lines; ++i) __builtin_prefetch(bytes + i * kCacheLine);
}

} // namespace engine

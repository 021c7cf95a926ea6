#pragma once
// Storage for scene objects and components, recycled by size.
//
// Bombs, explosions and effects are made and destroyed all through a battle. Their memory goes back
// to a free list of its size class, and the next object of that size takes it, so steady play makes
// no heap traffic. Memory is kept for the life of the program, as the liveness tokens are. A Ref to
// an object whose memory was taken again still reads as gone: liveness lives in the token, not in
// the object.

#include <cstddef>

namespace engine::pool {

// --- Storage --------------------------------------------------------------------------------------
void* Allocate(std::size_t bytes);
void Free(void* p, std::size_t bytes) noexcept;

// --- Figures, for tests and benchmarks ------------------------------------------------------------
struct Stats {
    std::size_t fromHeap = 0;  // blocks the pool had to ask the heap for
    std::size_t reused = 0;    // blocks handed out again from a free list
};
Stats GetStats();

}  // namespace engine::pool

// Class-level operators for a type whose objects come from the pool. With a virtual destructor the
// size given back is the most derived type's, so one pair serves every component type.
#define SKY_POOLED_STORAGE                                                                               \
    static void* operator new(std::size_t bytes) { return ::engine::pool::Allocate(bytes); }             \
    static void operator delete(void* p, std::size_t bytes) noexcept { ::engine::pool::Free(p, bytes); } \
    static void* operator new(std::size_t bytes, std::align_val_t a) { return ::operator new(bytes, a); } \
    static void operator delete(void* p, std::size_t, std::align_val_t a) noexcept { ::operator delete(p, a); }

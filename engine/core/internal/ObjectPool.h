#pragma once
// Storage for scene objects and components, recycled by size.
//
// Bombs, explosions and effects are made and destroyed all through a battle. Their memory goes back
// to a free list of its size class, and the next object of that size takes it, so steady play makes
// no heap traffic; a new peak of live objects takes ever larger slabs, so it seldom reaches the
// heap either. Lists up to 1 MiB (Bullet's arrays, crowded cells) are pooled the same way. Memory
// is kept for the life of the program, as the liveness tokens are. A Ref to an object whose memory
// was taken again still reads as gone: liveness lives in the token, not in the object.

#include <cstddef>
#include <new>
#include <vector>

namespace engine::pool {

// --- Storage --------------------------------------------------------------------------------------
void* Allocate(std::size_t bytes);
void Free(void* p, std::size_t bytes) noexcept;

// --- Reserve --------------------------------------------------------------------------------------
// Every size class with blocks in use reserves free blocks for `share` times what is in use (1.0
// doubles it), and at least enough to reach its peak in use, taken from the heap now: called once a level is
// laid out, so that the battle's busiest moment finds its blasts' and shots' memory waiting instead of
// reaching the heap mid-fight.
void Reserve(double share);

// --- Figures, for tests and benchmarks ------------------------------------------------------------
struct Stats {
    std::size_t fromHeap = 0;  // times the pool asked the heap for more blocks
    std::size_t reused = 0;    // blocks handed out again from a free list
    std::size_t heldBytes = 0; // all the blocks the pool has taken, in use or free
};
Stats GetStats();

} // namespace engine::pool

namespace engine {

// A standard allocator over the pool, for a short-lived object's own lists (a blast's units hit):
// the list's memory is recycled with the object's.
template <class T> struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U> PoolAllocator(const PoolAllocator<U>&) noexcept {}
    // T is often itself a pointer (a list of units hit): its size is what each element takes.
    // NOLINTNEXTLINE(bugprone-sizeof-expression)
    T* allocate(std::size_t n) { return static_cast<T*>(pool::Allocate(n * sizeof(T))); }
    // NOLINTNEXTLINE(bugprone-sizeof-expression)
    void deallocate(T* p, std::size_t n) noexcept { pool::Free(p, n * sizeof(T)); }
    template <class U> bool operator==(const PoolAllocator<U>&) const noexcept { return true; }
};

template <class T> using PooledVector = std::vector<T, PoolAllocator<T>>;

} // namespace engine

// Class-level operators for a type whose objects come from the pool, written `SKY_POOLED_STORAGE;`
// (the semicolon keeps formatters indenting the next member as one). With a virtual destructor the
// size given back is the most derived type's, so one pair serves every component type.
#define SKY_POOLED_STORAGE                                                                                   \
    static void* operator new(std::size_t bytes) {                                                           \
        return ::engine::pool::Allocate(bytes);                                                              \
    }                                                                                                        \
    static void operator delete(void* p, std::size_t bytes) noexcept {                                       \
        ::engine::pool::Free(p, bytes);                                                                      \
    }                                                                                                        \
    static void* operator new(std::size_t bytes, std::align_val_t a) {                                       \
        return ::operator new(bytes, a);                                                                     \
    }                                                                                                        \
    static void operator delete(void* p, std::size_t, std::align_val_t a) noexcept {                         \
        ::operator delete(p, a);                                                                             \
    }                                                                                                        \
    static_assert(true, "SKY_POOLED_STORAGE is written with a semicolon after it")

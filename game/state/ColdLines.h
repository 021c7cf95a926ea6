#pragma once
// The scattered records one object's per-frame pass reads (its barrels, its widget, the liveness
// tokens behind its handles), asked for together when the pass begins. In a big battle they have
// left the cache since the last frame; asked for one after another, each load would wait for the
// one before it.
//
// The list is taken when the records are known and kept in place, next to the object's own fields;
// an address that has since gone stale only fetches a line nobody reads. Lines past the capacity
// are not noted.

#include <cstddef>
#include <cstdint>

template <size_t Capacity>
class ColdLines {
public:
    // Every cache line of the `bytes` from `record` (nothing for a null record).
    void Add(const void* record, size_t bytes = 1) {
        if (!record || bytes == 0) return;
        const uintptr_t first = reinterpret_cast<uintptr_t>(record) & ~(kLine - 1);
        const uintptr_t last = (reinterpret_cast<uintptr_t>(record) + bytes - 1) & ~(kLine - 1);
        for (uintptr_t line = first; line <= last; line += kLine) Note(line);
    }
    void Clear() { count_ = 0; }
    void Fetch() const {
        for (size_t i = 0; i < count_; ++i) __builtin_prefetch(reinterpret_cast<const void*>(lines_[i]));
    }

private:
    static constexpr uintptr_t kLine = 64;
    void Note(uintptr_t line) {
        for (size_t i = 0; i < count_; ++i)
            if (lines_[i] == line) return;
        if (count_ < Capacity) lines_[count_++] = line;
    }
    uintptr_t lines_[Capacity] = {};
    size_t count_ = 0;
};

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
#include <vector>

namespace engine {

template <size_t Capacity> class ColdLines {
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

// The lines of many objects of one kind, kept in the order they were noted, which is the order the
// frame visits them when they were noted at start: each object's pass asks for those of the object
// a few places on, so that they arrive while it works. An object that goes leaves an empty place;
// the list starts afresh once every object is gone. `Entry` holds the object's ColdLines.
template <class Entry> class ColdOrder {
public:
    // The owner's entry, made on its first call; `index` is the owner's own record of its place.
    Entry& Note(const void* owner, size_t& index) {
        if (!Owns(owner, index)) {
            index = places_.size();
            places_.push_back({owner, Entry{}});
            ++live_;
        }
        return places_[index].entry;
    }
    void Forget(const void* owner, size_t index) {
        if (!Owns(owner, index)) return;
        places_[index] = {};
        if (--live_ == 0) places_.clear();
    }
    // The entry `ahead` places after `index`, or nullptr.
    const Entry* Ahead(size_t index, size_t ahead) const {
        return index < places_.size() && ahead < places_.size() - index ? &places_[index + ahead].entry
                                                                        : nullptr;
    }

private:
    struct Place {
        const void* owner = nullptr;
        Entry entry{};
    };
    bool Owns(const void* owner, size_t index) const {
        return index < places_.size() && places_[index].owner == owner;
    }
    std::vector<Place> places_;
    size_t live_ = 0;
};

} // namespace engine

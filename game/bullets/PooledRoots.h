#pragma once
// The free roots of one kind of pooled projectile, in the order they became free: shooters take
// from the front and roots come back at the back. Taking out a given root and asking whether one
// is listed cost the same at any length, so a battle with tens of thousands of projectiles keeps
// its frame cost per shot. A root is known by its identity, even after it was destroyed.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class PooledRoots {
public:
    // --- Reading ------------------------------------------------------------------------------------
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    engine::GameObject* front() const; // nullptr when empty, or when that root was destroyed
    engine::GameObject* back() const;
    bool Contains(const engine::GameObject* root) const;
    // The first listed root that still exists and is hidden (free to fly), or nullptr.
    engine::GameObject* FirstHidden() const;

    // --- Changing -----------------------------------------------------------------------------------
    void Reserve(size_t count);
    void PushBack(engine::GameObject* root);     // a root already listed keeps its place
    bool Remove(const engine::GameObject* root); // false when it was not listed

private:
    struct Entry {
        engine::Ref<engine::GameObject> root;
        bool listed = false; // false: a hole left by a root taken out of the middle
    };
    struct Slot {
        const engine::GameObject* key = nullptr;
        uint64_t order = 0; // the entry's number in the order of listing
    };

    Entry* EntryOf(uint64_t order) { return &entries_[static_cast<size_t>(order - firstOrder_)]; }
    size_t Find(const engine::GameObject* root) const; // index into slots_, or slots_.size()
    void Insert(const engine::GameObject* root, uint64_t order);
    void Erase(size_t slot);
    void Rehash(size_t slotCount);
    void DropLeadingHoles();

    // Entries before head_ are gone; from head_ on they are in list order (with holes).
    std::vector<Entry> entries_;
    size_t head_ = 0;
    uint64_t firstOrder_ = 0; // the number of entries_[0]
    size_t count_ = 0;
    // Root -> its entry's number: open addressing with linear probing, at most half full.
    std::vector<Slot> slots_;
};

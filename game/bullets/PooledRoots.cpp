#include "game/bullets/PooledRoots.h"

#include <algorithm>

namespace {
size_t HashOf(const engine::GameObject* root) {
    auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(root));
    return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 29);
}
} // namespace

// --- Reading ----------------------------------------------------------------------------------------

engine::GameObject* PooledRoots::front() const {
    return count_ ? entries_[head_].root.Get() : nullptr;
}

engine::GameObject* PooledRoots::back() const {
    return count_ ? entries_.back().root.Get() : nullptr;
}

bool PooledRoots::Contains(const engine::GameObject* root) const {
    return Find(root) < slots_.size();
}

engine::GameObject* PooledRoots::FirstHidden() const {
    for (size_t i = head_; i < entries_.size(); ++i)
        if (engine::GameObject* root = entries_[i].root.Get();
            entries_[i].listed && root && !root->activeInHierarchy())
            return root;
    return nullptr;
}

// --- Changing -----------------------------------------------------------------------------------------

void PooledRoots::Reserve(size_t count) {
    // Capacity for the holes the front leaves behind it too, until they are given back.
    entries_.reserve(2 * (entries_.size() + count) + 32);
    size_t want = 16;
    while (want < 2 * (count_ + count)) want *= 2;
    if (want > slots_.size()) Rehash(want);
}

void PooledRoots::PushBack(engine::GameObject* root) {
    if (!root || Contains(root)) return;
    if (2 * (count_ + 1) > slots_.size()) Rehash(std::max<size_t>(16, 2 * slots_.size()));
    entries_.push_back({root, true});
    Insert(root, firstOrder_ + entries_.size() - 1);
    ++count_;
}

bool PooledRoots::Remove(const engine::GameObject* root) {
    size_t slot = Find(root);
    if (slot == slots_.size()) return false;
    Entry* entry = EntryOf(slots_[slot].order);
    Erase(slot);
    entry->listed = false;
    entry->root = nullptr;
    --count_;
    while (entries_.size() > head_ && !entries_.back().listed) entries_.pop_back();
    DropLeadingHoles();
    return true;
}

void PooledRoots::DropLeadingHoles() {
    while (head_ < entries_.size() && !entries_[head_].listed) ++head_;
    // The front moves on with every shot; the storage behind it is given back once it is at least
    // half of the whole, so each entry is moved a bounded number of times.
    if (head_ == entries_.size() || (head_ >= 32 && 2 * head_ >= entries_.size())) {
        entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(head_));
        firstOrder_ += head_;
        head_ = 0;
    }
}

// --- The table of listed roots ------------------------------------------------------------------------

size_t PooledRoots::Find(const engine::GameObject* root) const {
    if (slots_.empty() || !root) return slots_.size();
    size_t mask = slots_.size() - 1;
    for (size_t i = HashOf(root) & mask;; i = (i + 1) & mask) {
        if (slots_[i].key == root) return i;
        if (!slots_[i].key) return slots_.size();
    }
}

void PooledRoots::Insert(const engine::GameObject* root, uint64_t order) {
    size_t mask = slots_.size() - 1;
    size_t i = HashOf(root) & mask;
    while (slots_[i].key) i = (i + 1) & mask;
    slots_[i] = {root, order};
}

void PooledRoots::Erase(size_t slot) {
    // Later members of the probe run move up into the gap, so no search stops short of them.
    size_t mask = slots_.size() - 1;
    size_t gap = slot;
    slots_[gap] = {};
    for (size_t j = (gap + 1) & mask; slots_[j].key; j = (j + 1) & mask) {
        size_t home = HashOf(slots_[j].key) & mask;
        bool reachable = gap <= j ? (gap < home && home <= j) : (gap < home || home <= j);
        if (reachable) continue;
        slots_[gap] = slots_[j];
        slots_[j] = {};
        gap = j;
    }
}

void PooledRoots::Rehash(size_t slotCount) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(slotCount, Slot{});
    for (const Slot& s : old)
        if (s.key) Insert(s.key, s.order);
}

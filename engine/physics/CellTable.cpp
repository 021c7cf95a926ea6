#include "engine/physics/CellTable.h"

#include <algorithm>

namespace engine {

namespace {

uint32_t HashCell(int32_t x, int32_t z) {
    // The casts to unsigned come first so that negative coordinates and large products wrap
    // instead of overflowing a signed integer.
    return (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(z) * 83492791u);
}

}  // namespace

// --- Contents -------------------------------------------------------------------------------------------

void CellTable::Clear() {
    std::fill(index_.begin(), index_.end(), -1);
    for (size_t i = 0; i < used_; ++i) cells_[i].ids.clear();
    used_ = 0;
}

void CellTable::Grow() {
    const size_t size = index_.empty() ? 1024 : index_.size() * 2;
    index_.assign(size, -1);
    const uint32_t mask = static_cast<uint32_t>(size - 1);
    for (size_t i = 0; i < used_; ++i) {
        uint32_t h = HashCell(cells_[i].x, cells_[i].z) & mask;
        while (index_[h] >= 0) h = (h + 1) & mask;
        index_[h] = static_cast<int32_t>(i);
    }
}

int32_t CellTable::Find(int32_t x, int32_t z) const {
    if (index_.empty()) return -1;
    const uint32_t mask = static_cast<uint32_t>(index_.size() - 1);
    // Ends because Open leaves at least half of the slots at -1.
    for (uint32_t h = HashCell(x, z) & mask;; h = (h + 1) & mask) {
        const int32_t i = index_[h];
        if (i < 0) return -1;
        const Cell& c = cells_[size_t(i)];
        if (c.x == x && c.z == z) return i;
    }
}

CellTable::Cell& CellTable::Open(int32_t x, int32_t z) {
    if (int32_t i = Find(x, z); i >= 0) return cells_[size_t(i)];
    // Half full at most, so that a miss ends soon.
    if ((used_ + 1) * 2 > index_.size()) Grow();
    const uint32_t mask = static_cast<uint32_t>(index_.size() - 1);
    uint32_t h = HashCell(x, z) & mask;
    while (index_[h] >= 0) h = (h + 1) & mask;
    if (used_ == cells_.size()) cells_.emplace_back();
    Cell& c = cells_[used_];
    c.x = x;
    c.z = z;
    index_[h] = static_cast<int32_t>(used_++);
    return c;
}

void CellTable::Insert(int32_t x, int32_t z, uint32_t id) {
    std::vector<uint32_t>& ids = Open(x, z).ids;
    ids.insert(std::lower_bound(ids.begin(), ids.end(), id), id);
}

void CellTable::Erase(int32_t x, int32_t z, uint32_t id) {
    const int32_t i = Find(x, z);
    if (i < 0) return;
    std::vector<uint32_t>& ids = cells_[size_t(i)].ids;
    auto it = std::lower_bound(ids.begin(), ids.end(), id);
    if (it != ids.end() && *it == id) ids.erase(it);
}

void CellTable::Insert(const CellBox& box, uint32_t id) {
    // Bounds are inclusive, so a default box, with x1 below x0, visits no cell.
    for (int32_t x = box.x0; x <= box.x1; ++x)
        for (int32_t z = box.z0; z <= box.z1; ++z) Insert(x, z, id);
}

void CellTable::Erase(const CellBox& box, uint32_t id) {
    for (int32_t x = box.x0; x <= box.x1; ++x)
        for (int32_t z = box.z0; z <= box.z1; ++z) Erase(x, z, id);
}

// --- Reading --------------------------------------------------------------------------------------------

std::span<const uint32_t> CellTable::At(int32_t x, int32_t z) const {
    const int32_t i = Find(x, z);
    if (i < 0) return {};
    return cells_[size_t(i)].ids;
}

}  // namespace engine

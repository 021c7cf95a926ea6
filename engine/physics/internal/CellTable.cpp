#include "engine/physics/internal/CellTable.h"

#include <algorithm>

namespace engine {

namespace {

uint32_t HashCell(int32_t x, int32_t z) {
    return (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(z) * 83492791u);
}

} // namespace

// --- Contents -------------------------------------------------------------------------------------------

void CellTable::Clear() {
    std::fill(index_.begin(), index_.end(), -1);
    for (size_t i = 0; i < used_; ++i) {
        cells_[i].count = 0;
        PooledVector<uint32_t>().swap(cells_[i].spilled);
    }
    used_ = 0;
    std::fill(crowded_.begin(), crowded_.end(), 0);
}

void CellTable::Grow() {
    const size_t size = index_.empty() ? 1024 : index_.size() * 2;
    index_.assign(size, -1);
    // Capacity reserved for every cell the index can take, so that opening cells between two growths - units
    // driving into new ground - allocates nothing.
    cells_.reserve(size / 2);
    crowded_.reserve(size / 2 / 64 + 1);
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
    for (uint32_t h = HashCell(x, z) & mask;; h = (h + 1) & mask) {
        const int32_t i = index_[h];
        if (i < 0) return -1;
        const Cell& c = cells_[size_t(i)];
        if (c.x == x && c.z == z) return i;
    }
}

int32_t CellTable::Open(int32_t x, int32_t z) {
    if (int32_t i = Find(x, z); i >= 0) return i;
    // Half full at most, so that a miss ends soon.
    if ((used_ + 1) * 2 > index_.size()) Grow();
    const uint32_t mask = static_cast<uint32_t>(index_.size() - 1);
    uint32_t h = HashCell(x, z) & mask;
    while (index_[h] >= 0) h = (h + 1) & mask;
    if (used_ == cells_.size()) cells_.emplace_back();
    if (used_ / 64 >= crowded_.size()) crowded_.push_back(0);
    Cell& c = cells_[used_];
    c.x = x;
    c.z = z;
    c.count = 0;
    index_[h] = static_cast<int32_t>(used_);
    return static_cast<int32_t>(used_++);
}

void CellTable::Cell::Add(uint32_t id) {
    if (count < kInPlace) {
        uint32_t* end = inPlace + count;
        uint32_t* at = std::lower_bound(inPlace, end, id);
        std::copy_backward(at, end, end + 1);
        *at = id;
    } else {
        if (count == kInPlace) {
            spilled.reserve(kFirstSpill); // one block that a crowd of a dozen does not outgrow
            spilled.assign(inPlace, inPlace + kInPlace);
        }
        spilled.insert(std::lower_bound(spilled.begin(), spilled.end(), id), id);
    }
    ++count;
}

void CellTable::Cell::Remove(uint32_t id) {
    if (count <= kInPlace) {
        uint32_t* end = inPlace + count;
        uint32_t* at = std::lower_bound(inPlace, end, id);
        if (at == end || *at != id) return;
        std::copy(at + 1, end, at);
        // The crowd has gone: its list is free for the next one, wherever it gathers.
        if (count == 1 && spilled.capacity() > 0) PooledVector<uint32_t>().swap(spilled);
    } else {
        auto at = std::lower_bound(spilled.begin(), spilled.end(), id);
        if (at == spilled.end() || *at != id) return;
        spilled.erase(at);
        if (spilled.size() == kInPlace) {
            std::copy(spilled.begin(), spilled.end(), inPlace);
            spilled.clear(); // kept while anyone stays: a crowd at the edge of a cell comes and goes
        }
    }
    --count;
}

int32_t CellTable::Insert(int32_t x, int32_t z, uint32_t id) {
    const int32_t i = Open(x, z);
    cells_[size_t(i)].Add(id);
    NoteCount(size_t(i));
    return i;
}

void CellTable::Erase(int32_t x, int32_t z, uint32_t id) {
    if (const int32_t i = Find(x, z); i >= 0) EraseAt(i, id);
}

void CellTable::EraseAt(int32_t index, uint32_t id) {
    cells_[size_t(index)].Remove(id);
    NoteCount(size_t(index));
}

void CellTable::Insert(const CellBox& box, uint32_t id) {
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
    return cells_[size_t(i)].ids();
}

} // namespace engine

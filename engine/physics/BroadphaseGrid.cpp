#include "engine/physics/BroadphaseGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool Finite(vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

uint32_t HashCell(int32_t x, int32_t z) {
    return (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(z) * 83492791u);
}

bool ItemsOverlap(const BroadItem& a, const BroadItem& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

}  // namespace

void BroadphaseGrid::SetCellSize(float metres) {
    if (!std::isfinite(metres) || !(metres > 0.01f) || metres == cellSize_) return;
    cellSize_ = metres;
    inverse_ = 1.0f / metres;
    Clear();
}

// --- Volumes --------------------------------------------------------------------------------------------

// Clearing the table also invalidates the cell indices the volumes hold: they are placed afresh.
void BroadphaseGrid::Clear() {
    for (Volume& v : volumes_) v.present = false;
    cells_.Clear();
    oversized_.clear();
}

void BroadphaseGrid::Place(uint32_t id, vec3 min, vec3 max, bool reports) {
    if (!Finite(min) || !Finite(max)) {
        Remove(id);  // a volume that is not a number meets nothing
        return;
    }
    if (volumes_.size() <= id) volumes_.resize(id + 1);
    Volume& v = volumes_[id];
    CellBox cells{CellOf(min.x, inverse_), CellOf(min.z, inverse_), CellOf(max.x, inverse_), CellOf(max.z, inverse_)};
    const bool oversized = cells.count() > kMaxCells;
    if (!v.present || cells != v.cells || oversized != v.oversized) {
        // Driving within its cells is the common case and touches no cell.
        if (v.present) Remove(id);
        if (oversized) {
            oversized_.insert(std::lower_bound(oversized_.begin(), oversized_.end(), id), id);
        } else if (cells.count() <= kKnownCells) {
            int k = 0;
            for (int32_t x = cells.x0; x <= cells.x1; ++x)
                for (int32_t z = cells.z0; z <= cells.z1; ++z) v.cellIndex[k++] = cells_.Insert(x, z, id);
        } else {
            cells_.Insert(cells, id);
        }
        v.cells = cells;
        v.oversized = oversized;
        v.present = true;
    }
    v.min = min;
    v.max = max;
    v.reports = reports;
}

void BroadphaseGrid::Remove(uint32_t id) {
    if (!Contains(id)) return;
    Volume& v = volumes_[id];
    if (v.oversized) {
        auto it = std::lower_bound(oversized_.begin(), oversized_.end(), id);
        if (it != oversized_.end() && *it == id) oversized_.erase(it);
    } else {
        cells_.Erase(v.cells, id);
    }
    v.present = false;
}

// --- Pairs ----------------------------------------------------------------------------------------------

// Counting sort of the volumes' cells by hashed cell: linear, and the entries of one cell end up
// adjacent (with the odd other cell that shares the bucket, told apart by its coordinates).
void BroadphaseGrid::FindPairs(const std::vector<BroadItem>& items, std::vector<std::pair<uint32_t, uint32_t>>& out) {
    out.clear();
    entries_.clear();
    sweepOversized_.clear();
    firstCell_.resize(items.size());

    for (uint32_t i = 0; i < items.size(); ++i) {
        const BroadItem& it = items[i];
        int32_t x0 = CellOf(it.min.x, inverse_), x1 = CellOf(it.max.x, inverse_);
        int32_t z0 = CellOf(it.min.z, inverse_), z1 = CellOf(it.max.z, inverse_);
        firstCell_[i] = {x0, z0};
        int64_t cells = int64_t(x1 - x0 + 1) * (z1 - z0 + 1);
        if (cells > kMaxCells) {
            sweepOversized_.push_back(i);
            continue;
        }
        for (int32_t x = x0; x <= x1; ++x)
            for (int32_t z = z0; z <= z1; ++z) entries_.push_back({x, z, i, 0});
    }

    size_t tableSize = 16;
    while (tableSize < entries_.size()) tableSize *= 2;
    const uint32_t mask = static_cast<uint32_t>(tableSize - 1);
    bucketStart_.assign(tableSize + 1, 0);
    for (Entry& e : entries_) {
        e.hash = HashCell(e.x, e.z) & mask;
        ++bucketStart_[e.hash + 1];
    }
    for (size_t b = 0; b < tableSize; ++b) bucketStart_[b + 1] += bucketStart_[b];
    sorted_.resize(entries_.size());
    for (const Entry& e : entries_) sorted_[bucketStart_[e.hash]++] = e;
    // bucketStart_[b] now holds the end of bucket b, which is the start of bucket b + 1.

    // Walk the runs of equal hash; empty buckets are never visited.
    for (uint32_t begin = 0, n = static_cast<uint32_t>(sorted_.size()); begin < n;) {
        const uint32_t end = bucketStart_[sorted_[begin].hash];
        for (uint32_t p = begin; p + 1 < end; ++p) {
            const Entry& ea = sorted_[p];
            const BroadItem& a = items[ea.item];
            const CellStart& ca = firstCell_[ea.item];
            for (uint32_t q = p + 1; q < end; ++q) {
                const Entry& eb = sorted_[q];
                if (ea.x != eb.x || ea.z != eb.z) continue;
                const BroadItem& bi = items[eb.item];
                if (!a.reports && !bi.reports) continue;
                // A pair that shares several cells is reported only from the first cell they share.
                const CellStart& cb = firstCell_[eb.item];
                if (std::max(ca.x0, cb.x0) != ea.x || std::max(ca.z0, cb.z0) != ea.z) continue;
                if (ItemsOverlap(a, bi)) out.emplace_back(ea.item, eb.item);
            }
        }
        begin = end;
    }

    for (size_t k = 0; k < sweepOversized_.size(); ++k) {
        uint32_t o = sweepOversized_[k];
        const BroadItem& big = items[o];
        for (uint32_t i = 0; i < items.size(); ++i) {
            if (i == o) continue;
            const BroadItem& it = items[i];
            if (!big.reports && !it.reports) continue;
            // Two oversized volumes meet once: from the earlier of them in the list.
            bool otherOversized = std::binary_search(sweepOversized_.begin(), sweepOversized_.end(), i);
            if (otherOversized && i < o) continue;
            if (ItemsOverlap(big, it)) out.emplace_back(o, i);
        }
    }
}

}  // namespace engine

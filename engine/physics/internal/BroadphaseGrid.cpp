#include "engine/physics/internal/BroadphaseGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool Finite(vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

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
        Remove(id); // a volume that is not a number meets nothing
        return;
    }
    if (volumes_.size() <= id) {
        // Capacity for a level's colliders, then doubled at each new peak, in all three lists.
        if (volumes_.capacity() <= id) {
            const size_t capacity = std::max<size_t>(1024, 2 * size_t(id));
            volumes_.reserve(capacity);
            bounds_.reserve(capacity);
            reports_.reserve(capacity);
        }
        volumes_.resize(id + 1);
        bounds_.resize(id + 1);
        reports_.resize(id + 1);
    }
    Volume& v = volumes_[id];
    CellBox cells{CellOf(min.x, inverse_), CellOf(min.z, inverse_), CellOf(max.x, inverse_),
                  CellOf(max.z, inverse_)};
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
    bounds_[id] = {min.x, min.z, max.x, max.z};
    reports_[id] = reports;
}

void BroadphaseGrid::Remove(uint32_t id) {
    if (!Contains(id)) return;
    Volume& v = volumes_[id];
    if (v.oversized) {
        auto it = std::lower_bound(oversized_.begin(), oversized_.end(), id);
        if (it != oversized_.end() && *it == id) oversized_.erase(it);
    } else if (v.cells.count() <= kKnownCells) {
        for (int k = 0; k < v.cells.count(); ++k) cells_.EraseAt(v.cellIndex[k], id);
    } else {
        cells_.Erase(v.cells, id);
    }
    v.present = false;
}

// --- Pairs ----------------------------------------------------------------------------------------------

// Every pair of a crowded cell is written out and kept or dropped by moving the end or not, with no
// branch on the outcome: a battlefield has thousands of crowded cells and their answers change
// with every step, more than a branch predictor can learn.
size_t BroadphaseGrid::CollectAllPairs(std::vector<std::pair<uint32_t, uint32_t>>& pairs, size_t most,
                                       bool* cutOut) const {
    size_t n = 0;
    bool cut = false;
    // Room for one more row of a cell's pairs at a time: a cell crowded with thousands of volumes that
    // barely overlap takes room for the pairs found, never for every pair it could hold.
    auto room = [&](size_t need) {
        if (pairs.size() < need) pairs.resize(std::min(std::max(pairs.size() * 2, need + 256), most));
    };
    auto cell = [&](int32_t x, int32_t z, std::span<const uint32_t> ids) {
        const size_t m = ids.size();
        for (size_t p = 0; p + 1 < m && !cut; ++p) {
            const uint32_t i = ids[p];
            const Bounds& a = bounds_[i];
            const uint8_t aReports = reports_[i];
            const size_t row = m - p - 1;
            if (n + row > most) {
                // Near the limit: one pair at a time, stopping there.
                room(most);
                for (size_t q = p + 1; q < m; ++q) {
                    const uint32_t j = ids[q];
                    if (!((aReports | reports_[j]) & BoundsOverlap(a, bounds_[j]) &
                          FirstSharedCell(a, bounds_[j], x, z)))
                        continue;
                    if (n == most) {
                        cut = true;
                        break;
                    }
                    pairs[n++] = {i, j};
                }
                continue;
            }
            room(n + row);
            std::pair<uint32_t, uint32_t>* out = pairs.data();
            for (size_t q = p + 1; q < m; ++q) {
                const uint32_t j = ids[q];
                const Bounds& b = bounds_[j];
                out[n] = {i, j};
                n += (aReports | reports_[j]) & BoundsOverlap(a, b) & FirstSharedCell(a, b, x, z);
            }
        }
    };
    // Far apart in memory once they outgrow a core's cache: fetched some cells ahead of their test.
    constexpr size_t kFarVolumes = 32768;
    if (bounds_.size() >= kFarVolumes)
        cells_.ForEachCrowdedCell(
            [&](std::span<const uint32_t> ids) {
                for (uint32_t i : ids) __builtin_prefetch(&bounds_[i]);
            },
            cell);
    else
        cells_.ForEachCrowdedCell(cell);
    // A wide volume meets everything by bounds; two wide ones meet once, from the lower id.
    for (uint32_t o : oversized_) {
        const Bounds& big = bounds_[o];
        const bool bigReports = reports_[o];
        for (uint32_t i = 0; i < volumes_.size(); ++i) {
            const Bounds& b = bounds_[i];
            if (i == o || !volumes_[i].present || (!bigReports && !reports_[i])) continue;
            if (volumes_[i].oversized && i < o) continue;
            if (!BoundsOverlap(big, b)) continue;
            if (n >= most) {
                cut = true;
                break;
            }
            room(n + 1);
            pairs[n++] = {o, i};
        }
        if (cut) break;
    }
    if (cutOut) *cutOut = cut;
    return n;
}

} // namespace engine

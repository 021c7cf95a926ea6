#pragma once
// The trigger broadphase: a uniform grid of columns over the ground plane, kept from one physics
// step to the next. A volume that has not moved stays where it is and one that has is placed again;
// a volume driving within its cells touches no cell at all. Pairs are found two ways:
//  - around the moved volumes only, so a level of still bunkers and a few driving tanks costs only
//    the tanks;
//  - every pair at once, walking the crowded cells in memory order; cheaper when nearly everything
//    has moved, and it reads no sorted copy of the volumes.
//
// The cells are columns over the ground plane: a battlefield is wide and flat, so height is left to
// the exact test that follows. Volumes covering more than kMaxCells cells (a ground slab, a wide kill zone)
// are kept aside and compared with every volume by bounds; a level has only a handful of those.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/internal/CellTable.h"

namespace engine {

class BroadphaseGrid {
public:
    static constexpr int kMaxCells = 64;

    // A new size forgets every volume: they are placed again.
    void SetCellSize(float metres);
    float cellSize() const { return cellSize_; }

    // --- Volumes ----------------------------------------------------------------------------------
    // Adds volume `id` or moves it to its new bounds.
    void Place(uint32_t id, vec3 min, vec3 max, bool reports);
    void Remove(uint32_t id);
    bool Contains(uint32_t id) const { return id < volumes_.size() && volumes_[id].present; }
    void Clear();

    // --- Pairs ------------------------------------------------------------------------------------
    // Calls `visit(other)` for every volume whose bounds overlap those of `id` on the ground plane
    // (height is the exact test's business) and of which at least one of the two reports. Volumes
    // for which `handled(other)` is true are themselves asked in the same round, so a pair of two of
    // them is visited from one side only: each pair once per round.
    template <class Handled, class Visit> void VisitNear(uint32_t id, Handled&& handled, Visit&& visit) const;
    // Writes every pair of volumes whose bounds overlap on the ground plane and of which at least one
    // reports to the front of `pairs`, once each (a and b in no particular order), and returns how
    // many. `pairs` grows as needed and is never shrunk, so a steady battle allocates nothing. At most
    // `most` pairs are written, and `pairs` never grows past that; `cut`, when given, tells whether
    // there were more.
    size_t CollectAllPairs(std::vector<std::pair<uint32_t, uint32_t>>& pairs, size_t most = SIZE_MAX,
                           bool* cut = nullptr) const;

private:
    static constexpr int kKnownCells = 4;
    // What a pair test reads of a volume, four to a cache line: a walk over a crowded battlefield
    // reads these for every neighbour and little else. Height is left to the exact test, as the
    // cells are columns anyway.
    struct Bounds {
        float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    };
    // Where a volume is binned, read only when it is placed or asked about.
    struct Volume {
        CellBox cells;
        // The table's index of each cell, row by row, for a volume in a few cells (a unit): a
        // moving unit then finds its neighbours without hashing its cells every step.
        int32_t cellIndex[kKnownCells] = {};
        bool present = false;
        bool oversized = false;
    };
    // Without early outs: in a crowd the answers follow no pattern a branch could learn.
    static bool BoundsOverlap(const Bounds& a, const Bounds& b) {
        return int(a.minX <= b.maxX) & int(b.minX <= a.maxX) & int(a.minZ <= b.maxZ) & int(b.minZ <= a.maxZ);
    }
    // A pair that shares several cells is met only in the first cell they share: the one holding
    // the larger of their low corners.
    bool FirstSharedCell(const Bounds& a, const Bounds& b, int32_t x, int32_t z) const {
        return int(CellOf(std::max(a.minX, b.minX), inverse_) == x) &
               int(CellOf(std::max(a.minZ, b.minZ), inverse_) == z);
    }

    float cellSize_ = 8.0f;
    float inverse_ = 1.0f / 8.0f;
    std::vector<Bounds> bounds_;   // by id
    std::vector<uint8_t> reports_; // by id
    std::vector<Volume> volumes_;  // by id
    CellTable cells_;
    std::vector<uint32_t> oversized_; // ascending
};

// --- Pairs ------------------------------------------------------------------------------------------

template <class Handled, class Visit>
void BroadphaseGrid::VisitNear(uint32_t id, Handled&& handled, Visit&& visit) const {
    const Volume& v = volumes_[id];
    if (!v.present) return;
    const Bounds& a = bounds_[id];
    const bool aReports = reports_[id];
    if (v.oversized) {
        // A wide volume meets everything by bounds. Another wide one that is also asked is met from
        // the lower id; a small one that is asked finds this one itself.
        for (uint32_t i = 0; i < volumes_.size(); ++i) {
            const Bounds& b = bounds_[i];
            if (i == id || !volumes_[i].present || (!aReports && !reports_[i])) continue;
            if (handled(i) && (!volumes_[i].oversized || i < id)) continue;
            if (BoundsOverlap(a, b)) visit(i);
        }
        return;
    }
    const bool known = v.cells.count() <= kKnownCells;
    int k = 0;
    for (int32_t x = v.cells.x0; x <= v.cells.x1; ++x)
        for (int32_t z = v.cells.z0; z <= v.cells.z1; ++z, ++k)
            for (uint32_t i : known ? cells_.AtIndex(v.cellIndex[k]) : cells_.At(x, z)) {
                if (i == id) continue;
                const Bounds& b = bounds_[i];
                if (!aReports && !reports_[i]) continue;
                if (i < id && handled(i)) continue;
                if (BoundsOverlap(a, b) && FirstSharedCell(a, b, x, z)) visit(i);
            }
    for (uint32_t i : oversized_) {
        const Bounds& b = bounds_[i];
        if (i != id && (aReports || reports_[i]) && BoundsOverlap(a, b)) visit(i);
    }
}

} // namespace engine

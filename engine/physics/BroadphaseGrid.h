#pragma once
// The trigger broadphase: a uniform grid of columns over the ground plane, in two forms.
//  - Kept from one physics step to the next: a volume that has not moved stays where it is, one
//    that has is placed again, and only the moved volumes look for their neighbours, so a level of
//    still bunkers and a few driving tanks costs only the tanks.
//  - Rebuilt in one sweep: every pair of a set of volumes at once, in time linear in their number
//    and reading memory in order; cheaper than the kept grid when nearly everything has moved.
//
// The cells are columns over the ground plane: a battlefield is wide and flat, so height is left to
// the bounds test. Volumes covering more than kMaxCells cells (a ground slab, a wide kill zone) are
// kept aside and compared with every volume by bounds; a level has only a handful of those.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/CellTable.h"

namespace engine {

struct BroadItem {
    vec3 min;
    vec3 max;
    bool reports;  // a trigger: pairs where neither side reports are never returned
};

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
    // Calls `visit(other)` for every volume whose bounds overlap those of `id` and of which at least
    // one of the two reports. Volumes for which `handled(other)` is true are themselves asked in the
    // same round, so a pair of two of them is visited from one side only: each pair once per round.
    template <class Handled, class Visit>
    void VisitNear(uint32_t id, Handled&& handled, Visit&& visit) const;
    // In one sweep: every pair (i < j not required) of items whose bounds overlap and of which at
    // least one reports, each pair once. Leaves the kept volumes alone; `out` is cleared first.
    void FindPairs(const std::vector<BroadItem>& items, std::vector<std::pair<uint32_t, uint32_t>>& out);

private:
    struct Entry {
        int32_t x, z;
        uint32_t item;
        uint32_t hash;
    };
    struct CellStart {
        int32_t x0, z0;
    };

    static constexpr int kKnownCells = 4;
    struct Volume {
        vec3 min{0, 0, 0};
        vec3 max{0, 0, 0};
        CellBox cells;
        // The table's index of each cell, row by row, for a volume in a few cells (a unit): a
        // moving unit then finds its neighbours without hashing its cells every step.
        int32_t cellIndex[kKnownCells] = {};
        bool present = false;
        bool reports = false;
        bool oversized = false;
    };
    static bool BoundsOverlap(const Volume& a, const Volume& b) {
        return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
               a.min.z <= b.max.z && b.min.z <= a.max.z;
    }

    float cellSize_ = 8.0f;
    float inverse_ = 1.0f / 8.0f;
    std::vector<Volume> volumes_;  // by id
    CellTable cells_;
    std::vector<uint32_t> oversized_;  // ascending

    // Buffers of the sweep, kept between calls.
    std::vector<Entry> entries_;
    std::vector<Entry> sorted_;
    std::vector<uint32_t> bucketStart_;
    std::vector<CellStart> firstCell_;
    std::vector<uint32_t> sweepOversized_;
};

// --- Pairs ------------------------------------------------------------------------------------------

template <class Handled, class Visit>
void BroadphaseGrid::VisitNear(uint32_t id, Handled&& handled, Visit&& visit) const {
    const Volume& a = volumes_[id];
    if (!a.present) return;
    if (a.oversized) {
        // A wide volume meets everything by bounds. Another wide one that is also asked is met from
        // the lower id; a small one that is asked finds this one itself.
        for (uint32_t i = 0; i < volumes_.size(); ++i) {
            const Volume& b = volumes_[i];
            if (i == id || !b.present || (!a.reports && !b.reports)) continue;
            if (handled(i) && (!b.oversized || i < id)) continue;
            if (BoundsOverlap(a, b)) visit(i);
        }
        return;
    }
    const bool known = a.cells.count() <= kKnownCells;
    int k = 0;
    for (int32_t x = a.cells.x0; x <= a.cells.x1; ++x)
        for (int32_t z = a.cells.z0; z <= a.cells.z1; ++z, ++k)
            for (uint32_t i : known ? cells_.AtIndex(a.cellIndex[k]) : cells_.At(x, z)) {
                if (i == id) continue;
                const Volume& b = volumes_[i];
                if (!a.reports && !b.reports) continue;
                if (i < id && handled(i)) continue;
                // A pair that shares several cells is met only in the first cell they share.
                if (std::max(a.cells.x0, b.cells.x0) != x || std::max(a.cells.z0, b.cells.z0) != z) continue;
                if (BoundsOverlap(a, b)) visit(i);
            }
    for (uint32_t i : oversized_) {
        const Volume& b = volumes_[i];
        if (i != id && (a.reports || b.reports) && BoundsOverlap(a, b)) visit(i);
    }
}

}  // namespace engine

#pragma once
// The trigger broadphase: a hashed uniform grid rebuilt at every physics step, which finds the pairs
// of volumes whose bounds overlap in time linear in the number of volumes (each volume is binned in
// the few cells it covers and only volumes sharing a cell are compared).
//
// The cells are columns over the ground plane: a battlefield is wide and flat, so height is left to
// the bounds test.
//
// Volumes covering more than kMaxCells cells (a ground slab, a wide kill zone) are kept aside and
// compared with every volume by bounds; a level has only a handful of those.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct BroadItem {
    vec3 min;
    vec3 max;
    bool reports;  // a trigger: pairs where neither side reports are never returned
};

class BroadphaseGrid {
public:
    static constexpr int kMaxCells = 64;

    void SetCellSize(float metres);
    float cellSize() const { return cellSize_; }
    // Every pair (i < j not required) of items whose bounds overlap and of which at least one
    // reports, each pair once. `out` is cleared first; buffers are kept between calls.
    void FindPairs(const std::vector<BroadItem>& items, std::vector<std::pair<uint32_t, uint32_t>>& out);

private:
    struct Entry {
        int32_t x, z;
        uint32_t item;
        uint32_t hash;
    };
    struct CellRange {
        int32_t x0, z0;
    };

    float cellSize_ = 8.0f;
    std::vector<Entry> entries_;
    std::vector<Entry> sorted_;
    std::vector<uint32_t> bucketStart_;
    std::vector<CellRange> firstCell_;
    std::vector<uint32_t> oversized_;
};

}  // namespace engine

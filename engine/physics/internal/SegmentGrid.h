#pragma once
// The grid behind segment queries (a colliding particle's motion in one frame): the solid volumes
// binned in columns over the ground plane, so that a short segment is tested exactly only against
// the volumes in the few cells it crosses.
//
// Kept from frame to frame: a volume that moved is put again (its id leaves its old cells only when
// it has driven into new ones) and a volume that leaves is forgotten at once, so a battle of still
// bunkers and a few moving tanks costs only the tanks. Volumes covering more than kMaxCells cells
// (a ground slab) sit in a short list tested by every query.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Shapes.h"
#include "engine/physics/internal/CellTable.h"

namespace engine {

struct SegmentItem {
    WorldShape shape;
    uint32_t layerBit; // 1 << the collider's layer
    uint32_t slot;     // the collider's proxy slot in Physics
};

struct SegmentHit {
    uint32_t slot = 0;
    float fraction = 0; // of the motion, 0..1
    vec3 normal{0, 0, 0};
};

class SegmentGrid {
public:
    static constexpr int kMaxCells = 64;

    // --- Contents ---------------------------------------------------------------------------------
    void Clear();
    void Add(const SegmentItem& item); // adds the slot's volume, or moves it there
    void Forget(uint32_t slot);        // the collider left: it is never hit again
    // Sets the cell size (binning everything afresh when it changes) and marks the grid in use.
    void Build(float cellSize);
    bool built() const { return built_; }
    float cellSize() const { return cellSize_; }
    size_t itemCount() const { return count_; }

    // --- Queries ----------------------------------------------------------------------------------
    // The earliest entry of the segment from `from` to `from + motion` into an item on `layerMask`;
    // false when it enters none. Of two entered at the same fraction, the wide volumes come first,
    // then the cells in the order the segment is walked, each cell by ascending slot.
    bool First(vec3 from, vec3 motion, uint32_t layerMask, SegmentHit& hit);

private:
    struct Item {
        WorldShape shape;
        uint32_t layerBit = 0;
        CellBox cells;
        bool present = false;
        bool oversized = false;
    };
    void Bin(uint32_t slot);
    void Unbin(uint32_t slot);
    void VisitCell(int32_t x, int32_t z);
    void Consider(uint32_t slot);

    float cellSize_ = 8;
    float inverse_ = 1.0f / 8;
    bool built_ = false;
    std::vector<Item> items_; // by slot
    size_t count_ = 0;        // present items
    size_t binned_ = 0;       // present items in the cells
    CellTable cells_;
    std::vector<uint32_t> always_; // oversized slots, ascending
    // Of every item binned since the last Clear or Build: shots beyond skip the cells.
    vec3 boundsMin_{std::numeric_limits<float>::infinity()};
    vec3 boundsMax_{-std::numeric_limits<float>::infinity()};
    std::vector<uint32_t> seen_; // by slot: the query that last tested it
    uint32_t query_ = 0;

    // The query under way.
    vec3 from_{0, 0, 0}, motion_{0, 0, 0};
    uint32_t mask_ = 0;
    SegmentHit best_;
};

} // namespace engine

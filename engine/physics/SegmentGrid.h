#pragma once
// The grid behind segment queries (a colliding particle's motion in one frame): the solid volumes of
// a moment binned in columns over the ground plane, so that a short segment is tested exactly only
// against the volumes in the few cells it crosses.
//
// Rebuilt from scratch whenever poses may have moved (once a frame while shots fly). Volumes that
// join between rebuilds wait in a short list tested by every query, and so do volumes covering more
// than kMaxCells cells (a ground slab). A volume that leaves is forgotten at once.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Shapes.h"

namespace engine {

struct SegmentItem {
    WorldShape shape;
    uint32_t layerBit; // 1 << the collider's layer; 0 once forgotten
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

    // --- Building ---------------------------------------------------------------------------------
    void Clear();
    void Add(const SegmentItem& item); // binned by the next Build; after it, tested by every query
    void Build(float cellSize);        // bins everything added since Clear
    void Forget(uint32_t slot);        // the collider left: it is never hit again
    bool built() const { return built_; }
    size_t itemCount() const { return items_.size(); }

    // --- Queries ----------------------------------------------------------------------------------
    // The earliest entry of the segment from `from` to `from + motion` into an item on `layerMask`;
    // false when it enters none.
    bool First(vec3 from, vec3 motion, uint32_t layerMask, SegmentHit& hit);

private:
    struct Entry {
        int32_t x, z;
        uint32_t item;
    };
    void VisitCell(int32_t x, int32_t z);
    void Consider(uint32_t item);

    float cellSize_ = 8;
    float inverse_ = 1.0f / 8;
    bool built_ = false;
    std::vector<SegmentItem> items_; // [0, binned_) in the cells, the rest tested always
    uint32_t binned_ = 0;
    std::vector<int32_t> itemOfSlot_; // -1: not in the grid
    std::vector<uint32_t> always_;    // oversized items
    std::vector<Entry> entries_;      // grouped by bucket
    std::vector<Entry> scratch_;
    std::vector<uint32_t> bucketEnd_;
    uint32_t bucketMask_ = 0;
    vec3 boundsMin_{0, 0, 0}, boundsMax_{0, 0, 0}; // of every binned item: shots beyond skip the cells
    std::vector<uint32_t> seen_;                   // by item: the query that last tested it
    uint32_t query_ = 0;

    // The query under way.
    vec3 from_{0, 0, 0}, motion_{0, 0, 0};
    uint32_t mask_ = 0;
    SegmentHit best_;
};

} // namespace engine

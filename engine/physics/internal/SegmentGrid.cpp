#include "engine/physics/internal/SegmentGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

bool SegmentMeetsBounds(const WorldShape& s, vec3 from, vec3 to) {
    return std::min(from.x, to.x) <= s.boundsMax.x && std::max(from.x, to.x) >= s.boundsMin.x &&
           std::min(from.y, to.y) <= s.boundsMax.y && std::max(from.y, to.y) >= s.boundsMin.y &&
           std::min(from.z, to.z) <= s.boundsMax.z && std::max(from.z, to.z) >= s.boundsMin.z;
}

constexpr float kNoBound = std::numeric_limits<float>::infinity();

} // namespace

// --- Contents -----------------------------------------------------------------------------------------

void SegmentGrid::Clear() {
    for (Item& item : items_) item.present = false;
    cells_.Clear();
    always_.clear();
    count_ = binned_ = 0;
    boundsMin_ = vec3(kNoBound);
    boundsMax_ = vec3(-kNoBound);
    built_ = false;
}

void SegmentGrid::Bin(uint32_t slot) {
    Item& item = items_[slot];
    const WorldShape& s = item.shape;
    item.cells = {CellOf(s.boundsMin.x, inverse_), CellOf(s.boundsMin.z, inverse_),
                  CellOf(s.boundsMax.x, inverse_), CellOf(s.boundsMax.z, inverse_)};
    item.oversized = item.cells.count() > kMaxCells;
    if (item.oversized) {
        always_.insert(std::lower_bound(always_.begin(), always_.end(), slot), slot);
        return;
    }
    cells_.Insert(item.cells, slot);
    ++binned_;
}

void SegmentGrid::Unbin(uint32_t slot) {
    Item& item = items_[slot];
    if (item.oversized) {
        auto it = std::lower_bound(always_.begin(), always_.end(), slot);
        if (it != always_.end() && *it == slot) always_.erase(it);
        return;
    }
    cells_.Erase(item.cells, slot);
    --binned_;
}

void SegmentGrid::Add(const SegmentItem& in) {
    if (!IsFinite(in.shape)) {
        Forget(in.slot); // a pose that is not a number is never hit
        return;
    }
    if (items_.size() <= in.slot) {
        items_.resize(in.slot + 1);
        seen_.resize(in.slot + 1, 0);
    }
    Item& item = items_[in.slot];
    const CellBox was = item.cells;
    const bool wasOversized = item.oversized, wasPresent = item.present;
    item.shape = in.shape;
    item.layerBit = in.layerBit;
    const WorldShape& s = item.shape;
    const CellBox now{CellOf(s.boundsMin.x, inverse_), CellOf(s.boundsMin.z, inverse_),
                      CellOf(s.boundsMax.x, inverse_), CellOf(s.boundsMax.z, inverse_)};
    // A tank driving within its cells touches none of them.
    if (!wasPresent || now != was || wasOversized != (now.count() > kMaxCells)) {
        if (wasPresent) Unbin(in.slot);
        Bin(in.slot);
    }
    if (!item.present) ++count_;
    item.present = true;
    if (!item.oversized) {
        boundsMin_ = glm::min(boundsMin_, s.boundsMin);
        boundsMax_ = glm::max(boundsMax_, s.boundsMax);
    }
}

void SegmentGrid::Forget(uint32_t slot) {
    if (slot >= items_.size() || !items_[slot].present) return;
    Unbin(slot);
    items_[slot].present = false;
    --count_;
}

void SegmentGrid::Build(float cellSize) {
    built_ = true;
    if (cellSize == cellSize_ || !(cellSize > 0)) return;
    cellSize_ = cellSize;
    inverse_ = 1.0f / cellSize;
    cells_.Clear();
    always_.clear();
    binned_ = 0;
    boundsMin_ = vec3(kNoBound);
    boundsMax_ = vec3(-kNoBound);
    for (uint32_t slot = 0; slot < items_.size(); ++slot) {
        Item& item = items_[slot];
        if (!item.present) continue;
        Bin(slot);
        if (!item.oversized) {
            boundsMin_ = glm::min(boundsMin_, item.shape.boundsMin);
            boundsMax_ = glm::max(boundsMax_, item.shape.boundsMax);
        }
    }
}

// --- Queries ------------------------------------------------------------------------------------------

void SegmentGrid::Consider(uint32_t slot) {
    const Item& item = items_[slot];
    if (!(item.layerBit & mask_)) return;
    if (!SegmentMeetsBounds(item.shape, from_, from_ + motion_)) return;
    float fraction;
    vec3 normal;
    if (!SegmentEnters(item.shape, from_, motion_, fraction, normal) || !(fraction < best_.fraction)) return;
    best_.slot = slot;
    best_.fraction = fraction;
    best_.normal = normal;
}

void SegmentGrid::VisitCell(int32_t x, int32_t z) {
    for (uint32_t slot : cells_.At(x, z)) {
        if (seen_[slot] == query_) continue;
        seen_[slot] = query_;
        Consider(slot);
    }
}

bool SegmentGrid::First(vec3 from, vec3 motion, uint32_t layerMask, SegmentHit& hit) {
    from_ = from;
    motion_ = motion;
    mask_ = layerMask;
    best_ = SegmentHit{};
    best_.fraction = 2; // beyond the end: nothing yet
    for (uint32_t slot : always_) Consider(slot);

    const vec3 to = from + motion;
    const bool nearAny = glm::all(glm::lessThanEqual(glm::min(from, to), boundsMax_)) &&
                         glm::all(glm::greaterThanEqual(glm::max(from, to), boundsMin_));
    if (binned_ > 0 && nearAny) {
        if (++query_ == 0) { // the stamps wrapped: start them afresh
            std::fill(seen_.begin(), seen_.end(), 0u);
            query_ = 1;
        }
        int32_t x0 = CellOf(std::min(from.x, to.x), inverse_), x1 = CellOf(std::max(from.x, to.x), inverse_);
        int32_t z0 = CellOf(std::min(from.z, to.z), inverse_), z1 = CellOf(std::max(from.z, to.z), inverse_);
        if (int64_t(x1 - x0 + 1) * (z1 - z0 + 1) <= 16) {
            // A frame's flight crosses a cell or two: the whole rectangle is cheaper than walking it.
            for (int32_t x = x0; x <= x1; ++x)
                for (int32_t z = z0; z <= z1; ++z) VisitCell(x, z);
        } else if (int64_t(x1) - x0 > 4096 || int64_t(z1) - z0 > 4096) {
            // Across half the world: every binned item.
            for (uint32_t slot = 0; slot < items_.size(); ++slot)
                if (items_[slot].present && !items_[slot].oversized) Consider(slot);
        } else {
            // Column by column: the cells of each column between where the segment enters and leaves it.
            for (int32_t x = x0; x <= x1; ++x) {
                float ta = 0, tb = 1;
                if (motion.x != 0) {
                    ta = (float(x) * cellSize_ - from.x) / motion.x;
                    tb = (float(x + 1) * cellSize_ - from.x) / motion.x;
                    if (ta > tb) std::swap(ta, tb);
                    ta = std::max(ta, 0.0f);
                    tb = std::min(tb, 1.0f);
                }
                float za = from.z + motion.z * ta, zb = from.z + motion.z * tb;
                int32_t c0 = std::max(z0, CellOf(std::min(za, zb), inverse_) - 1);
                int32_t c1 = std::min(z1, CellOf(std::max(za, zb), inverse_) + 1);
                for (int32_t z = c0; z <= c1; ++z) VisitCell(x, z);
            }
        }
    }
    if (!(best_.fraction <= 1)) return false;
    hit = best_;
    return true;
}

} // namespace engine

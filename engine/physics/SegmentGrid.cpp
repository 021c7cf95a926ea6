#include "engine/physics/SegmentGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Far-away volumes share edge cells rather than overflowing the cell coordinates.
constexpr float kCellLimit = 1e8f;

int32_t CellOf(float v, float inverse) {
    float c = std::clamp(v * inverse, -kCellLimit, kCellLimit);
    int32_t i = static_cast<int32_t>(c);
    return c < float(i) ? i - 1 : i;
}

uint32_t HashCell(int32_t x, int32_t z) {
    return (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(z) * 83492791u);
}

// Compares the segment's own bounding box with the volume's, touching included. A diagonal segment
// can pass here and still miss, so this only spares exact tests.
bool SegmentMeetsBounds(const WorldShape& s, vec3 from, vec3 to) {
    return std::min(from.x, to.x) <= s.boundsMax.x && std::max(from.x, to.x) >= s.boundsMin.x &&
           std::min(from.y, to.y) <= s.boundsMax.y && std::max(from.y, to.y) >= s.boundsMin.y &&
           std::min(from.z, to.z) <= s.boundsMax.z && std::max(from.z, to.z) >= s.boundsMin.z;
}

} // namespace

// --- Building -----------------------------------------------------------------------------------------

void SegmentGrid::Clear() {
    for (const SegmentItem& item : items_)
        if (item.slot < itemOfSlot_.size()) itemOfSlot_[item.slot] = -1;
    items_.clear();
    always_.clear();
    entries_.clear();
    binned_ = 0;
    built_ = false;
}

void SegmentGrid::Add(const SegmentItem& item) {
    if (itemOfSlot_.size() <= item.slot) itemOfSlot_.resize(item.slot + 1, -1);
    Forget(item.slot);
    itemOfSlot_[item.slot] = static_cast<int32_t>(items_.size());
    items_.push_back(item);
    if (built_) always_.push_back(static_cast<uint32_t>(items_.size() - 1));
}

void SegmentGrid::Forget(uint32_t slot) {
    if (slot >= itemOfSlot_.size() || itemOfSlot_[slot] < 0) return;
    items_[size_t(itemOfSlot_[slot])].layerBit = 0;
    itemOfSlot_[slot] = -1;
}

void SegmentGrid::Build(float cellSize) {
    cellSize_ = cellSize;
    inverse_ = 1.0f / cellSize;
    scratch_.clear();
    always_.clear();
    boundsMin_ = vec3(std::numeric_limits<float>::infinity());
    boundsMax_ = -boundsMin_;
    for (uint32_t i = 0; i < items_.size(); ++i) {
        const WorldShape& s = items_[i].shape;
        int32_t x0 = CellOf(s.boundsMin.x, inverse_), x1 = CellOf(s.boundsMax.x, inverse_);
        int32_t z0 = CellOf(s.boundsMin.z, inverse_), z1 = CellOf(s.boundsMax.z, inverse_);
        if (int64_t(x1 - x0 + 1) * (z1 - z0 + 1) > kMaxCells) {
            always_.push_back(i);
            continue;
        }
        for (int32_t x = x0; x <= x1; ++x)
            for (int32_t z = z0; z <= z1; ++z) scratch_.push_back({x, z, i});
        boundsMin_ = glm::min(boundsMin_, s.boundsMin);
        boundsMax_ = glm::max(boundsMax_, s.boundsMax);
    }
    // Counting sort by hashed cell, so that a cell's entries sit together.
    size_t tableSize = 16;
    while (tableSize < scratch_.size()) tableSize *= 2;
    bucketMask_ = static_cast<uint32_t>(tableSize - 1);
    bucketEnd_.assign(tableSize + 1, 0);
    for (const Entry& e : scratch_) ++bucketEnd_[(HashCell(e.x, e.z) & bucketMask_) + 1];
    for (size_t b = 0; b < tableSize; ++b) bucketEnd_[b + 1] += bucketEnd_[b];
    entries_.resize(scratch_.size());
    for (const Entry& e : scratch_) entries_[bucketEnd_[HashCell(e.x, e.z) & bucketMask_]++] = e;
    // bucketEnd_[b] now holds the end of bucket b, which is where bucket b + 1 starts.
    seen_.assign(items_.size(), 0);
    query_ = 0;
    binned_ = static_cast<uint32_t>(items_.size());
    built_ = true;
}

// --- Queries ------------------------------------------------------------------------------------------

void SegmentGrid::Consider(uint32_t i) {
    const SegmentItem& item = items_[i];
    if (!(item.layerBit & mask_)) return;
    if (!SegmentMeetsBounds(item.shape, from_, from_ + motion_)) return;
    float fraction;
    vec3 normal;
    if (!SegmentEnters(item.shape, from_, motion_, fraction, normal) || !(fraction < best_.fraction)) return;
    best_.slot = item.slot;
    best_.fraction = fraction;
    best_.normal = normal;
}

void SegmentGrid::VisitCell(int32_t x, int32_t z) {
    const uint32_t bucket = HashCell(x, z) & bucketMask_;
    const uint32_t begin = bucket == 0 ? 0 : bucketEnd_[bucket - 1], end = bucketEnd_[bucket];
    for (uint32_t k = begin; k < end; ++k) {
        const Entry& e = entries_[k];
        if (e.x != x || e.z != z || seen_[e.item] == query_) continue;
        seen_[e.item] = query_;
        Consider(e.item);
    }
}

bool SegmentGrid::First(vec3 from, vec3 motion, uint32_t layerMask, SegmentHit& hit) {
    from_ = from;
    motion_ = motion;
    mask_ = layerMask;
    best_ = SegmentHit{};
    best_.fraction = 2; // beyond the end: nothing yet
    for (uint32_t i : always_) Consider(i);
    for (uint32_t i = binned_; i < items_.size(); ++i) Consider(i);

    const vec3 to = from + motion;
    const bool nearAny = glm::all(glm::lessThanEqual(glm::min(from, to), boundsMax_)) &&
                         glm::all(glm::greaterThanEqual(glm::max(from, to), boundsMin_));
    if (built_ && !entries_.empty() && nearAny) {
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
            for (uint32_t i = 0; i < binned_; ++i) Consider(i);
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

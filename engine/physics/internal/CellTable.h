#pragma once
// The columns over the ground plane that the trigger and segment grids bin volumes in, kept from
// step to step: a volume that stays in its cells costs nothing, one that drives into the next
// cell moves its id out of the old cells and into the new ones.
//
// Cells are found by hashing their coordinates; each lists the ids binned in it, ascending, so
// that a walk over a cell meets volumes in the same order whatever order they arrived in. The
// cells' memory stays once used, and a crowd's list goes back to the object pool when the cell
// empties, for the next crowd in whatever cell: a battle in steady state allocates nothing here.

#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/internal/ObjectPool.h"

namespace engine {

// Far-away volumes share edge cells rather than overflowing the cell coordinates.
inline constexpr float kCellLimit = 1e8f;

// The cell column holding coordinate `v` for cells of size 1 / `inverse`; floor() without the
// library call, since this runs four times per moving volume.
inline int32_t CellOf(float v, float inverse) {
    float c = v * inverse;
    c = c < -kCellLimit ? -kCellLimit : (c > kCellLimit ? kCellLimit : c);
    int32_t i = static_cast<int32_t>(c);
    return c < float(i) ? i - 1 : i;
}

// The cells a volume covers, inclusive.
struct CellBox {
    int32_t x0 = 0, z0 = 0, x1 = -1, z1 = -1;

    int64_t count() const { return int64_t(x1 - x0 + 1) * (z1 - z0 + 1); }
    bool operator==(const CellBox&) const = default;
};

class CellTable {
public:
    // --- Contents ---------------------------------------------------------------------------------
    void Clear(); // every cell empty; the memory stays for reuse
    // Adds `id` to the cell and hands back the cell's index, which stays valid until Clear.
    int32_t Insert(int32_t x, int32_t z, uint32_t id);
    void Erase(int32_t x, int32_t z, uint32_t id);
    void EraseAt(int32_t index, uint32_t id); // with the index Insert gave
    void Insert(const CellBox& box, uint32_t id);
    void Erase(const CellBox& box, uint32_t id);

    // --- Reading ----------------------------------------------------------------------------------
    std::span<const uint32_t> At(int32_t x, int32_t z) const; // ascending; empty for an unused cell
    std::span<const uint32_t> AtIndex(int32_t index) const { return cells_[size_t(index)].ids(); }
    // Calls `visit(x, z, ids)` for every cell that holds two ids or more, in the table's own order:
    // memory order, so a walk over the whole ground reads it front to back.
    template <class Visit> void ForEachCrowdedCell(Visit&& visit) const;
    // The same, with `ahead(ids)` called for each such cell some cells before its visit, so that the
    // walk can fetch what it will read of the ids' volumes, which lie all over memory, while it works
    // on the cells before: worth it once they no longer fit in a core's own cache.
    template <class Ahead, class Visit> void ForEachCrowdedCell(Ahead&& ahead, Visit&& visit) const;

private:
    // A cell holds a few ids in place (one cache line with its coordinates) and spills into a
    // list of the pool only while a crowd has been standing in it.
    struct Cell {
        static constexpr uint32_t kInPlace = 6;
        static constexpr uint32_t kFirstSpill = 16;
        int32_t x = 0, z = 0;
        uint32_t count = 0;
        uint32_t inPlace[kInPlace] = {};
        PooledVector<uint32_t> spilled; // all the ids while there are more than kInPlace

        std::span<const uint32_t> ids() const {
            return count <= kInPlace ? std::span<const uint32_t>(inPlace, count)
                                     : std::span<const uint32_t>(spilled);
        }
        void Add(uint32_t id);
        void Remove(uint32_t id);
    };
    int32_t Find(int32_t x, int32_t z) const; // the cell's index, or -1
    int32_t Open(int32_t x, int32_t z);       // finds or makes the cell
    void Grow();

    std::vector<int32_t> index_; // open addressing by hashed coordinates: a cell's index or -1
    std::vector<Cell> cells_;    // [0, used_) in use; the rest kept for their memory
    size_t used_ = 0;
    // Bit i: cell i holds two ids or more. A walk over every pair reads these words and goes only
    // to the crowded cells, with no guess to get wrong per cell.
    std::vector<uint64_t> crowded_;
    void NoteCount(size_t cell) {
        const uint64_t bit = uint64_t(1) << (cell & 63);
        if (cells_[cell].count >= 2)
            crowded_[cell >> 6] |= bit;
        else
            crowded_[cell >> 6] &= ~bit;
    }
};

template <class Visit> void CellTable::ForEachCrowdedCell(Visit&& visit) const {
    for (size_t w = 0; w < crowded_.size(); ++w)
        for (uint64_t bits = crowded_[w]; bits; bits &= bits - 1) {
            const Cell& c = cells_[w * 64 + size_t(std::countr_zero(bits))];
            visit(c.x, c.z, c.ids());
        }
}

template <class Ahead, class Visit> void CellTable::ForEachCrowdedCell(Ahead&& ahead, Visit&& visit) const {
    // A cell's line is fetched kLead cells before `ahead` reads its ids, and `ahead` runs kLead cells
    // before the visit: two stages, each long enough for a load from memory to arrive.
    constexpr size_t kLead = 32;
    constexpr size_t kRing = 2 * kLead; // a power of two
    size_t ring[kRing];
    size_t found = 0, visited = 0;
    auto visitNext = [&](size_t at) {
        const Cell& c = cells_[ring[at & (kRing - 1)]];
        visit(c.x, c.z, c.ids());
    };
    for (size_t w = 0; w < crowded_.size(); ++w)
        for (uint64_t bits = crowded_[w]; bits; bits &= bits - 1) {
            const size_t cell = w * 64 + size_t(std::countr_zero(bits));
            __builtin_prefetch(&cells_[cell]);
            ring[found++ & (kRing - 1)] = cell;
            if (found > kLead) ahead(cells_[ring[(found - 1 - kLead) & (kRing - 1)]].ids());
            if (found > 2 * kLead - 1) visitNext(visited++);
        }
    // The last cells: those not yet fetched ahead are read as they come.
    for (; visited < found; ++visited) visitNext(visited);
}

} // namespace engine

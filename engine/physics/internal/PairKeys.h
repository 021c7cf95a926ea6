#pragma once
// Keys of collider pairs, (lower slot << 32) | higher slot, and their sorting: the trigger pass
// sorts the pairs it found every step to merge them with the last step's. A radix sort over the
// bits the slots really use is linear, where a comparison sort grows with the log of a crowded
// battle's thousands of pairs.

#include <cstdint>
#include <vector>

namespace engine {

inline uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
}

// Sorts `keys` ascending; `slotLimit` is above every slot in them; `scratch` is working storage kept
// by the caller so that a steady battle allocates nothing.
void SortPairKeys(std::vector<uint64_t>& keys, uint32_t slotLimit, std::vector<uint64_t>& scratch);

} // namespace engine

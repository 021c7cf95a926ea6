#include "engine/physics/internal/PairKeys.h"

#include <algorithm>
#include <bit>

namespace engine {

namespace {

constexpr int kDigitBits = 10;
constexpr uint32_t kBuckets = 1u << kDigitBits;
constexpr size_t kSmall = 64; // below this a comparison sort wins

} // namespace

void SortPairKeys(std::vector<uint64_t>& keys, uint32_t slotLimit, std::vector<uint64_t>& scratch) {
    if (keys.size() < kSmall) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    // Both halves of a key are below slotLimit: pack them into one number of 2 * bits bits, sort
    // that by digits from the lowest, and unpack.
    const int bits = std::max(1, int(std::bit_width(slotLimit > 0 ? slotLimit - 1 : 0u)));
    const int total = 2 * bits;
    if (total > 60) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    for (uint64_t& k : keys) k = ((k >> 32) << bits) | (k & 0xffffffffu);
    scratch.resize(keys.size());
    uint64_t* from = keys.data();
    uint64_t* to = scratch.data();
    uint32_t count[kBuckets];
    for (int shift = 0; shift < total; shift += kDigitBits) {
        std::fill(count, count + kBuckets, 0u);
        for (size_t i = 0; i < keys.size(); ++i) ++count[(from[i] >> shift) & (kBuckets - 1)];
        uint32_t sum = 0;
        for (uint32_t& c : count) {
            const uint32_t n = c;
            c = sum;
            sum += n;
        }
        for (size_t i = 0; i < keys.size(); ++i) to[count[(from[i] >> shift) & (kBuckets - 1)]++] = from[i];
        std::swap(from, to);
    }
    if (from != keys.data()) std::copy(from, from + keys.size(), keys.data());
    const uint64_t low = (uint64_t(1) << bits) - 1;
    for (uint64_t& k : keys) k = ((k >> bits) << 32) | (k & low);
}

} // namespace engine

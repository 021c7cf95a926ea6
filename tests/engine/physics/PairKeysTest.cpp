// Sorting the trigger pass's pair keys: the radix sort must give what a comparison sort gives for
// any number of pairs and any range of slots, duplicates included.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/internal/PairKeys.h"

using namespace engine;

TEST(PairKeysTest, SortsAsAComparisonSortWould) {
    struct Case {
        size_t pairs;
        uint32_t slotLimit;
    };
    const Case cases[] = {
        {0, 10},          {1, 1},
        {5, 3},           {63, 100},
        {64, 2},          {3000, 11000},
        {5000, 1u << 14}, {5000, (1u << 14) + 1},
        {2000, 1u << 20}, {1000, 0x7fffffffu},
    };
    Random random(5);
    std::vector<uint64_t> scratch;
    for (const Case& c : cases) {
        std::vector<uint64_t> keys;
        for (size_t i = 0; i < c.pairs; ++i) {
            uint32_t a = uint32_t(random.Range(0, int(std::min<uint32_t>(c.slotLimit, 0x7fffffffu))));
            uint32_t b = uint32_t(random.Range(0, int(std::min<uint32_t>(c.slotLimit, 0x7fffffffu))));
            keys.push_back(PairKey(a, b));
            if (i % 7 == 0) keys.push_back(PairKey(b, a)); // the same pair twice
        }
        std::vector<uint64_t> want = keys;
        std::sort(want.begin(), want.end());
        SortPairKeys(keys, c.slotLimit, scratch);
        EXPECT_EQ(keys, want) << c.pairs << " pairs below slot " << c.slotLimit;
    }
}

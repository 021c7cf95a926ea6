// The list of lines units and bunkers ask for ahead: places follow the order of noting, an owner
// keeps its place, and asking ahead never reads past the end, from an unnoted owner either.
#include <gtest/gtest.h>

#include "engine/core/ColdLines.h"

using engine::ColdOrder;

namespace {
struct Entry {
    int tag = 0;
};
} // namespace

TEST(ColdOrderTest, OwnersKeepTheirPlacesAndAheadStaysInside) {
    ColdOrder<Entry> order;
    int a = 0, b = 0, c = 0;
    size_t ia = ~size_t(0), ib = ~size_t(0), ic = ~size_t(0);
    order.Note(&a, ia).tag = 1;
    order.Note(&b, ib).tag = 2;
    order.Note(&c, ic).tag = 3;
    order.Note(&b, ib).tag = 20; // noted again: the same place
    EXPECT_EQ(ib, 1u);

    struct Case {
        size_t index, ahead;
        int tag; // 0: none
    } cases[] = {
        {ia, 1, 20}, {ia, 2, 3}, {ia, 3, 0}, {ic, 1, 0}, {~size_t(0), 1, 0}, {~size_t(0), 4, 0}, {7, 1, 0},
    };
    for (const Case& k : cases) {
        const Entry* e = order.Ahead(k.index, k.ahead);
        EXPECT_EQ(e ? e->tag : 0, k.tag) << k.index << " + " << k.ahead;
    }

    // One that goes leaves an empty place; the others keep theirs, and a stale index owns nothing.
    order.Forget(&b, ib);
    order.Forget(&b, ib);
    EXPECT_EQ(order.Ahead(ia, 1)->tag, 0);
    EXPECT_EQ(order.Ahead(ia, 2)->tag, 3);
    order.Forget(&a, ic);
    EXPECT_EQ(order.Ahead(ib, 1)->tag, 3);

    // Once every owner is gone the list starts afresh, and an old index is noted anew.
    order.Forget(&a, ia);
    order.Forget(&c, ic);
    EXPECT_EQ(order.Ahead(0, 0), nullptr);
    order.Note(&c, ic).tag = 30;
    EXPECT_EQ(ic, 0u);
    EXPECT_EQ(order.Ahead(0, 0)->tag, 30);
}

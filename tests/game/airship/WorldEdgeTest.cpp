// The battlefield's edge: the level's targets with 30 units of room around them. Flown straight at
// it, the airship slows and stops at the edge; put down beyond it, it comes back by itself.

#include <gtest/gtest.h>

#include "Battle.h"
#include "game/airship/WorldEdge.h"

namespace {

struct Edge : ::testing::Test {
    test::Battle b;
    WorldEdge* edge = nullptr;
    Edge() {
        b.AddBuilding({0, 0, 40});
        b.AddBuilding({20, 0, 80});
        engine::CreationScope scope(b.world);
        edge = b.airship->gameObject().AddComponent<WorldEdge>();
        edge->margin = 30;
        edge->softZone = 18;
        edge->returnSpeed = 8;
    }
    float X() const { return b.airship->transform().position().x; }
};

TEST_F(Edge, FlownAtTheEdgeTheAirshipSlowsAndStopsThere) {
    b.Frame();
    b.Stick({1, 0});
    b.Seconds(4);
    float early = X();
    b.Seconds(40);
    ASSERT_TRUE(edge->HasArea());
    EXPECT_FLOAT_EQ(edge->areaMax().x, 50.0f);
    EXPECT_LE(X(), 50.0f);
    EXPECT_GT(X(), 40.0f) << "the airship reaches the soft zone";
    EXPECT_GT(early, 10.0f) << "well inside, the stick has its full pull";
    float held = X();
    b.Seconds(5);
    EXPECT_NEAR(X(), held, 0.5f) << "at the edge the pull outward has faded away";
}

TEST_F(Edge, PastTheEdgeTheAirshipIsDrawnBack) {
    b.Seconds(0.1); // the area is measured from where the level starts
    ASSERT_TRUE(edge->HasArea());
    b.airship->transform().SetPosition({-90, 20, 60});
    b.Stick({-0.01f, 0}); // the stick barely held: the level is on
    b.Seconds(10);
    EXPECT_GE(X(), -31.0f);
    EXPECT_LT(X(), -20.0f) << "drawn back to the edge, not across the field";
}

} // namespace

// A level's authored moments: at a time into the battle, or when a target falls; once, and never
// over a decided level.

#include <gtest/gtest.h>

#include "Battle.h"
#include "game/bullets/HitOrder.h"
#include "game/level/LevelEvent.h"

namespace {

struct Moment {
    explicit Moment(test::Battle& b, float seconds, engine::GameObject* whenFallen = nullptr) {
        event = b.world.CreateObject("Moment")->AddComponent<LevelEvent>();
        event->seconds = seconds;
        event->whenFallen = whenFallen;
        event->onEvent.AddListener([this](engine::GameObject*) { ++calls; });
    }
    LevelEvent* event = nullptr;
    int calls = 0;
};

// The battle begins as the Play button begins it, once the save is in.
void Begin(test::Battle& b) {
    b.Frame();
    b.save->SecondLoad();
    b.game->HasStarted(true);
    b.Frame();
}

} // namespace

TEST(LevelEventTest, TheClockCountsOnlyTheBattleAndFiresOnce) {
    test::Battle b;
    Moment m(b, 2);
    b.Seconds(3);
    EXPECT_EQ(m.calls, 0) << "the start panel's time is not the battle's";
    Begin(b);
    b.Seconds(1.9);
    EXPECT_EQ(m.calls, 0);
    b.Seconds(0.2);
    EXPECT_EQ(m.calls, 1);
    b.Seconds(5);
    EXPECT_EQ(m.calls, 1);
    EXPECT_TRUE(m.event->fired);
}

TEST(LevelEventTest, NothingFiresOnceTheLevelsEndIsDecided) {
    test::Battle b;
    BuidlingController* building = b.AddBuilding({0, 0, 40});
    Moment late(b, 2);
    Moment onFall(b, -1, &building->gameObject());
    Begin(b);
    b.Seconds(1);
    b.game->levelDecided = true;
    HitFirstStanding(building->gameObject(), {1e6f, 0, 0, 0});
    b.Seconds(3);
    EXPECT_EQ(late.calls, 0);
    EXPECT_EQ(onFall.calls, 0);
}

TEST(LevelEventTest, AWatchedTargetFiresWhenItFallsOrIsRemoved) {
    for (bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "destroyed");
        test::Battle b;
        BuidlingController* building = b.AddBuilding({0, 0, 40});
        b.AddBuilding({30, 0, 60}); // still standing: the level goes on
        Moment m(b, -1, &building->gameObject());
        Moment never(b, -1); // neither a clock nor a watch: never due
        Begin(b);
        b.Seconds(2);
        EXPECT_EQ(m.calls, 0) << "standing";
        if (removed)
            b.world.Destroy(&building->gameObject());
        else
            EXPECT_TRUE(HitFirstStanding(building->gameObject(), {1e6f, 0, 0, 0}).destroyed);
        b.Seconds(0.5);
        EXPECT_EQ(m.calls, 1);
        EXPECT_EQ(never.calls, 0);
    }
}

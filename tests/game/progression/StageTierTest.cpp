// The stages of a won level as tiers of its battlefield: the tier flown gives units and bunkers more
// health, units more speed on their roads, shorter waits and sooner authored moments; stage 1 and a
// stage the table has no row for are the level as authored.

#include <gtest/gtest.h>

#include "Battle.h"
#include "game/enemies/PathFollower.h"
#include "game/level/LevelEvent.h"
#include "game/state/StageTier.h"

namespace {

struct Flown {
    float unitHealth, bunkerHealth, speed;
    bool setOutBy3s, setOutBy5s; // the unit authored to wait 4 s
    bool momentBy3s;             // the moment authored at 4 s
};

// A tank that waits 4 s then drives at 10, a bunker of 1000 and a moment at 4 s, flown as `stage`
// of level 2 (1: the level's own first win).
Flown Fly(int32_t stage) {
    test::Battle b({500, 20, 500});
    b.levels->stageTiers = {{1, 1, 1, 1}, {1.5f, 1.2f, 0.5f, 2}, {2, 1.5f, 0.25f, 3}};
    if (stage > 1) {
        b.game->replayedLevel = 2;
        b.game->replayedStage = stage;
    }
    TargetController* unit = b.AddUnit({0, 0, 0}, TargetType::Tank);
    unit->waitAndFollow = 4;
    unit->pathFollower->speed = 10;
    BunkerController* bunker = b.AddBunker({30, 0, 30}, 1000, 0);
    auto* moment = b.world.CreateObject("Moment")->AddComponent<LevelEvent>();
    moment->seconds = 4;
    int calls = 0;
    moment->onEvent.AddListener([&calls](engine::GameObject*) { ++calls; });
    b.Frame();
    b.save->SecondLoad();
    b.game->HasStarted(true);
    b.Seconds(3);
    Flown f{unit->_health, bunker->_health, 0, unit->pathFollower->enabled(), false, calls > 0};
    b.Seconds(2);
    f.setOutBy5s = unit->pathFollower->enabled();
    f.speed = unit->pathFollower->speed;
    return f;
}

} // namespace

TEST(StageTierTest, AHarderStageBringsTougherFasterUnitsSooner) {
    struct Case {
        int32_t stage;
        Flown flown;
    };
    const Case cases[] = {
        {1, {100, 1000, 10, false, true, false}},
        {2, {150, 1500, 12, true, true, true}},
        {3, {200, 2000, 15, true, true, true}},
        {6, {100, 1000, 10, false, true, false}}, // no row for it: as authored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        const Flown f = Fly(c.stage);
        EXPECT_FLOAT_EQ(f.unitHealth, c.flown.unitHealth);
        EXPECT_FLOAT_EQ(f.bunkerHealth, c.flown.bunkerHealth);
        EXPECT_FLOAT_EQ(f.speed, c.flown.speed);
        EXPECT_EQ(f.setOutBy3s, c.flown.setOutBy3s);
        EXPECT_EQ(f.setOutBy5s, c.flown.setOutBy5s);
        EXPECT_EQ(f.momentBy3s, c.flown.momentBy3s);
    }
}

TEST(StageTierTest, TheStageFlownIsTheReplayedOneElseTheFirst) {
    test::Battle b;
    b.levels->stageTiers = {{1, 1, 1, 1}, {1.5f, 1, 1, 2}};
    EXPECT_EQ(PlayedStage(), 1);
    b.game->replayedLevel = 3;
    b.game->replayedStage = 2;
    EXPECT_EQ(PlayedStage(), 2);
    EXPECT_EQ(PlayedStageTier().reward, 2);
    b.game->replayedStage = 0; // a replay of the level's first win
    EXPECT_EQ(PlayedStage(), 1);
    EXPECT_EQ(StageDelay(-1), -1) << "a moment with no clock keeps none";
}

// Starting a level reports the level and the mission to analytics, whether or not a layout is spawned.
#include <gtest/gtest.h>

#include "game/level/LevelManager.h"
#include "tests/game/support/StateScene.h"

using namespace engine;
using statetest::StateSceneTest;
using Lines = std::vector<std::string>;

namespace {
class LevelStartEventsTest : public StateSceneTest {
protected:
    // Sets the flag while the creation scope is still open, and leaves calling Starter to the
    // test.
    LevelManager* AddLevelManager(bool isLevelSpawned) {
        CreationScope scope(world);
        auto* manager = world.CreateObject("LevelManager")->AddComponent<LevelManager>();
        manager->isLevelSpawned = isLevelSpawned;
        return manager;
    }
};
} // namespace

TEST_F(LevelStartEventsTest, StartingALevelSendsLevelStartedThenMissionStartedOnce) {
    LoadLevel();
    gm().levelNo = 4;
    // Removes whatever loading the level recorded, since the whole timeline is compared below.
    timeline.clear();
    LevelManager* manager = AddLevelManager(true);
    manager->Starter();
    // The repeated call must add nothing: the expected list has two lines, not four. Level 4
    // appears as the number 4 in the first event and as the text "4" in the second.
    manager->Starter();
    EXPECT_EQ(timeline, (Lines{"event:LevelStarted levelId=4", R"(event:MissionStarted missionId="4")"}));
}

TEST_F(LevelStartEventsTest, ASceneWithItsOwnLayoutStillSendsTheEvents) {
    LoadLevel();
    timeline.clear();
    AddLevelManager(false)->Starter();
    EXPECT_EQ(timeline, (Lines{"event:LevelStarted levelId=1", R"(event:MissionStarted missionId="1")"}));
}

// A level started headless is the level a player starts: the start screen's Play button is
// pressed, so the battle's panels (the hearts among them) are up and a unit reaching the end of
// its road costs a life. A play script fed to the sim plays as the window plays it.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/PlayScript.h"
#include "app/ScriptPlayer.h"
#include "app/SimLevel.h"
#include "engine/content/Content.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "game/airship/BombLoader.h"
#include "game/base/HeartsPanelController.h"
#include "game/screens/StartScreen.h"
#include "game/sim/SimSession.h"
#include "game/sound/GameSounds.h"
#include "game/state/GameManager.h"

#include "tests/app/ShippedGame.h"

namespace {

// A thumb holding the stick straight up, from the first step to the last.
class StickUp final : public SimPilot {
public:
    engine::vec2 Stick(engine::World&, int64_t) override { return {0, 1}; }
    bool PressBigBomb(engine::World&, int64_t) override { return false; }
};

} // namespace

TEST(SimLevelTest, StartedLevelHasTheBattlePanelsUpAsPlayBringsThem) {
    test::FreshSave save("skyraid-sim-level");
    StartedLevel level(test::Shipped(), 1, 7);
    ASSERT_EQ(level.error(), "");
    ASSERT_TRUE(StartScreen::instance);
    EXPECT_FALSE(StartScreen::instance->isShown());
    ASSERT_TRUE(HeartsPanelController::instance) << "the hearts are in the game";
    EXPECT_EQ(HeartsPanelController::instance->livesRemaining, 3);
    EXPECT_TRUE(BombLoader::instance);
}

TEST(SimLevelTest, HoldingTheStickUpLosesLevelOneByLives) {
    test::FreshSave save("skyraid-sim-level");
    StickUp pilot;
    SimLevelRun run;
    run.level = 1;
    run.pilot = &pilot;
    run.maxSeconds = 120;
    std::string error;
    SimOutcome outcome = PlayLevel(test::Shipped(), run, error);
    ASSERT_EQ(error, "");
    EXPECT_TRUE(outcome.lost);
    EXPECT_EQ(outcome.reason, "lives");
    EXPECT_LT(outcome.gameSeconds, 60) << "the riflemen of level 1 reach the base within a minute";
}

// The script's tap on Play starts the level; the held drag steers through the on-screen stick.
TEST(SimLevelTest, ScriptPilotPlaysFromTheFirstFrameThroughTheOnScreenControls) {
    test::FreshSave save("skyraid-sim-level");
    std::string error;
    std::optional<PlayScript> script = ParsePlayScript(
        "30 tap 347 943\n60 down 347 1010\n61 move 347 960\n62 move 347 930\n3601 up 347 930\n", "up", error);
    ASSERT_TRUE(script) << error;
    ScriptPilot pilot(*script);
    SimLevelRun run;
    run.pilot = &pilot;
    run.maxSeconds = 120;
    run.fromFirstFrame = true;
    SimOutcome outcome = PlayLevel(test::Shipped(), run, error);
    ASSERT_EQ(error, "");
    EXPECT_TRUE(outcome.lost);
    EXPECT_EQ(outcome.reason, "lives");
    EXPECT_GT(outcome.targetsDestroyed, 0) << "the airship flew and bombed on its way";
}

// The run's seed is the seed of the game's one random stream: every draw of the game (shuffled
// entrance points, blast impulses, pop-up drift) follows it, the same seed the same draws.
TEST(SimLevelTest, TheRunsSeedIsTheGamesRandomStream) {
    test::FreshSave save("skyraid-sim-level");
    auto draws = [](uint64_t seed) {
        StartedLevel level(test::Shipped(), 1, seed);
        EXPECT_EQ(level.error(), "");
        std::vector<uint32_t> out;
        for (int i = 0; i < 4; ++i) out.push_back(level.world()->random().NextU32());
        return out;
    };
    EXPECT_EQ(draws(7), draws(7));
    EXPECT_NE(draws(7), draws(8));
}

// A new player's first level in the shipped game, from a fresh save: PLAY starts the tutorial, and
// each step comes up and goes as the player does what it asks (the stick touched, the first target
// destroyed, the big bomb pressed) or as its time runs out; then the save on disk says it is done,
// and the next start shows none of it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/runtime/Runtime.h"
#include "game/enemies/PathFollower.h"
#include "game/roads/ArrowPathController.h"
#include "game/sim/Autopilot.h"
#include "game/sim/SimSession.h"
#include "game/sound/GameSounds.h"
#include "game/state/GameManager.h"
#include "game/tutorial/FTUE_Manager.h"

#include "tests/app/ShippedGame.h"

namespace {

const char* const kSteps[] = {"Steer", "Road", "FirstTarget", "BigBomb", "Win"};

// The main scene in a headless engine, its first frame run (the save loaded).
struct Game {
    engine::runtime::Runtime runtime{{.headless = true, .seed = 3}};
    engine::World& world = runtime.world();
    Game() {
        test::Shipped().RegisterScenes(world);
        world.LoadSceneNow("Main");
        runtime.Step(SimSession::kFrameTime);
    }
    void Frames(int n) { runtime.Steps(n, SimSession::kFrameTime); }
    // A finger's tap at a point of the 720 x 1280 canvas (origin bottom left).
    void Tap(engine::vec2 at) {
        runtime.input().TouchDown(3, at);
        Frames(1);
        runtime.input().TouchUp(3, at);
        Frames(1);
    }
    // The road's arrow is up and running toward the base.
    bool RoadArrowRuns() const {
        auto* arrow = world.FindObjectOfType<ArrowPathController>(true);
        if (!arrow || !arrow->_animation || !arrow->_animation->IsPlaying()) return false;
        for (engine::Transform* child : arrow->transform().children())
            if (child->gameObject().activeInHierarchy()) return true;
        return false;
    }
    // How far the enemy's units have gone down their roads, all told.
    float Marched() const {
        float sum = 0;
        for (PathFollower* unit : world.FindObjectsOfType<PathFollower>(true)) sum += unit->distanceTravelled;
        return sum;
    }
    // Which step's hints are up, "" when none.
    std::string Showing() const {
        std::string s;
        for (const char* step : kSteps) {
            engine::GameObject* o = world.Find(std::string("Canvas/Hud/Tutorial/") + step);
            if (o && o->activeInHierarchy()) s += (s.empty() ? "" : "+") + std::string(step);
        }
        return s;
    }
};

constexpr engine::vec2 kPlay{360, 300};

std::string SaveText(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".save") {
            std::ifstream in(entry.path());
            std::stringstream s;
            s << in.rdbuf();
            return s.str();
        }
    return {};
}

} // namespace

TEST(FirstLevelTutorialTest, AFreshSaveIsWalkedThroughEveryStepOnceAndNeverAgain) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "skyraid-first-level-tutorial";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::platform::SetDataFolder(folder);
    {
        Game game;
        ASSERT_NE(FTUE_Manager::instance.Get(), nullptr) << "the main scene has no tutorial";
        EXPECT_EQ(game.Showing(), "") << "nothing of the tutorial before the level begins";
        game.Tap(kPlay);
        game.Frames(30);
        EXPECT_EQ(game.Showing(), "Steer");
        game.Frames(120);
        EXPECT_EQ(game.Showing(), "Steer") << "the stick step waits for the stick";
        EXPECT_EQ(game.Marched(), 0.0f) << "no soldier sets out before the road lesson";

        // The player takes the stick: the road lesson comes, and with it the soldiers set out.
        game.runtime.input().TouchDown(0, {360, 300});
        game.Frames(1);
        game.runtime.input().TouchMove(0, {380, 360});
        game.Frames(1);
        game.runtime.input().TouchUp(0, {380, 360});
        game.Frames(30);
        EXPECT_EQ(game.Showing(), "Road");
        std::vector<std::string> seen{"Steer"};
        // The player reads; the autopilot then flies on, as a player who follows the pointer would,
        // until the first target has fallen.
        for (int frame = 0; frame < 60 * 20 && game.Showing() != "FirstTarget"; ++frame) {
            std::string now = game.Showing();
            if (game.RoadArrowRuns()) now += " with the arrow";
            if (!now.empty() && now != seen.back()) seen.push_back(now);
            game.Frames(1);
        }
        EXPECT_GT(game.Marched(), 0.0f) << "the soldiers set out with the road lesson";
        ASSERT_EQ(game.Showing(), "FirstTarget");
        seen.push_back("FirstTarget");
        AutoPilot pilot;
        {
            SimSession session(game.world, game.runtime.input(), pilot);
            for (int frame = 0; frame < 60 * 120 && game.Showing() == "FirstTarget" && session.Frame();
                 ++frame) {
            }
        }
        // Then the player lets go and reads; when the big bomb's lesson comes up, presses BOMB.
        for (int frame = 0; frame < 60 * 60; ++frame) {
            std::string now = game.Showing();
            if (game.RoadArrowRuns()) now += " with the arrow";
            if (!now.empty() && now != seen.back()) seen.push_back(now);
            if (now == "BigBomb") {
                game.Frames(30);
                game.Tap({610, 300});
            }
            if (!FTUE_Manager::instance || !FTUE_Manager::instance->FirstTime) break;
            game.Frames(1);
        }
        EXPECT_EQ(seen,
                  (std::vector<std::string>{"Steer", "Road with the arrow", "FirstTarget", "BigBomb", "Win"}))
            << "the road's arrow runs while the road lesson shows, and only then";
        ASSERT_TRUE(FTUE_Manager::instance);
        EXPECT_FALSE(FTUE_Manager::instance->FirstTime);
        game.Frames(30); // the last step's end saves a moment later
        EXPECT_EQ(game.Showing(), "");
        EXPECT_NE(SaveText(folder).find("<FTUE_Completed>true</FTUE_Completed>"), std::string::npos)
            << "the save on disk does not say the tutorial is done";
    }
    {
        Game again;
        again.Tap(kPlay);
        again.Frames(300);
        EXPECT_EQ(again.Showing(), "");
        ASSERT_TRUE(FTUE_Manager::instance);
        EXPECT_FALSE(FTUE_Manager::instance->FirstTime);
    }
    engine::platform::SetDataFolder({});
    std::error_code e;
    std::filesystem::remove_all(folder, e);
}

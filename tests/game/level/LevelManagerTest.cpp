// Which layout a level number spawns, that a level spawns once, and that a scene holding its own
// layout still gets its sky and fog and reports the start.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/Random.h"
#include "engine/graphics/Graphics.h"
#include "game/level/LevelManager.h"
#include "tests/game/support/StateScene.h"

using namespace engine;
using statetest::StateSceneTest;
using Lines = std::vector<std::string>;

namespace {

constexpr int kLayouts = 10;

// Gives each test ten spawnable layouts and two themes, with the started scene, the game manager
// and the event timeline coming from the base fixture.
class LevelManagerTest : public StateSceneTest {
protected:
    void SetUp() override {
        StateSceneTest::SetUp();
        for (int i = 1; i <= kLayouts; ++i) {
            std::string name = "Layout" + std::to_string(i);
            // The lambda keeps its own copy of the name, since it runs long after this loop's
            // string is gone.
            layouts_.push_back(std::make_unique<FunctionTemplate>(
                name, [name](World& w, Transform* parent) { return w.CreateObject(name, parent); }));
        }
        dusk_.color = Color{0.2f, 0.1f, 0.4f, 1};
        storm_.color = Color{0.3f, 0.3f, 0.35f, 1};
        // The skybox is static and outlives a test, so it is reset here; a null sky later proves
        // that no theme was applied.
        RenderSettings::skybox = nullptr;
        LoadLevel();
        // Drops what loading the level recorded, so tests can compare the timeline with the
        // manager's own events alone.
        timeline.clear();
    }

    // Hands the manager raw pointers: layouts_ keeps owning the templates, and the themes point at
    // the fixture's materials. Starter is left to the caller, who can still change the pick or the
    // theme.
    LevelManager* AddManager(bool isLevelSpawned = true) {
        CreationScope scope(world);
        auto* manager = world.CreateObject("LevelManager")->AddComponent<LevelManager>();
        manager->isLevelSpawned = isLevelSpawned;
        for (auto& layout : layouts_) manager->levels.push_back(TemplateRef{layout.get()});
        manager->levelTheme = {LevelTheme{"Dusk", &dusk_, Color{0.7f, 0.5f, 0.5f, 1}},
                               LevelTheme{"Storm", &storm_, Color{0.55f, 0.58f, 0.6f, 1}}};
        return manager;
    }

    // The name of the layout spawned at level `levelNo`, or "" for none.
    std::string SpawnAt(int levelNo) {
        // The level number is set before Starter runs because the choice is made there. Repeated
        // calls add further managers, so the result is taken from this one and not searched for in
        // the world.
        gm().levelNo = levelNo;
        LevelManager* manager = AddManager();
        manager->Starter();
        GameObject* spawned = manager->spawnedLevel();
        return spawned ? spawned->name() : std::string();
    }

    int CountNamed(const std::string& name) {
        int n = 0;
        for (GameObject* o : world.roots())
            if (o->name() == name) ++n;
        return n;
    }

    std::vector<std::unique_ptr<FunctionTemplate>> layouts_;
    Material dusk_, storm_;
};

// Level numbers count from 1: level 1 takes index 0 and level 10 the last entry, so both ends of
// the list are covered.
TEST_F(LevelManagerTest, ALevelWithinTheListSpawnsItsOwnLayout) {
    for (int level : {1, 2, 9, 10}) {
        EXPECT_EQ(SpawnAt(level), "Layout" + std::to_string(level)) << level;
    }
}

// Level 11 is the first number without a layout of its own. Sixty fixed seeds make the picks
// repeatable while still varied enough to show a spread.
TEST_F(LevelManagerTest, BeyondTheLastLayoutEveryStartPicksOneOfThemAtRandom) {
    std::set<std::string> picks;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        SharedRandom().Seed(seed);
        std::string name = SpawnAt(11);
        ASSERT_FALSE(name.empty()) << "seed " << seed;
        picks.insert(name);
    }
    for (const std::string& name : picks) {
        // "Layout" has six letters, so the rest is the number: "Layout10" gives 10.
        int number = std::stoi(name.substr(6));
        EXPECT_TRUE(number >= 1 && number <= kLayouts) << name;
    }
    EXPECT_GT(picks.size(), 3u) << "the pick is not fixed";
}

TEST_F(LevelManagerTest, StarterTwiceSpawnsOnce) {
    gm().levelNo = 3;
    LevelManager* manager = AddManager();
    manager->Starter();
    manager->Starter();
    Frames();
    EXPECT_EQ(CountNamed("Layout3"), 1);
    // One start reports two events, LevelStarted and MissionStarted; a second report would make
    // four.
    EXPECT_EQ(Entries("event:").size(), 2u) << "the start is reported once";
}

TEST_F(LevelManagerTest, AFixedPickIgnoresTheLevelNumber) {
    gm().levelNo = 7;
    LevelManager* manager = AddManager();
    manager->isLevelPicked = true;
    // Unlike levelNo, this is an index from 0, so 4 means Layout5.
    manager->levelNumber = 4; // the fifth layout
    manager->Starter();
    ASSERT_NE(manager->spawnedLevel(), nullptr);
    EXPECT_EQ(manager->spawnedLevel()->name(), "Layout5");
    // Under the manager, so the level moves with whatever holds it.
    EXPECT_EQ(manager->spawnedLevel()->transform().parent(), &manager->transform());
}

// Turning spawning off must skip the layout alone; the theme and both events still follow, and
// their ids come from levelNo.
TEST_F(LevelManagerTest, ASceneWithItsOwnLayoutStillGetsTheThemeAndTheEvents) {
    gm().levelNo = 5;
    LevelManager* manager = AddManager(false);
    manager->themeNumber = 1;
    manager->Starter();
    EXPECT_EQ(manager->spawnedLevel(), nullptr);
    for (int i = 1; i <= kLayouts; ++i) EXPECT_EQ(CountNamed("Layout" + std::to_string(i)), 0);
    EXPECT_EQ(RenderSettings::skybox, &storm_);
    EXPECT_FLOAT_EQ(RenderSettings::fogColor.r, 0.55f);
    EXPECT_EQ(timeline, (Lines{"event:LevelStarted levelId=5", R"(event:MissionStarted missionId="5")"}));
}

// With two themes the valid indices are 0 and 1, so 2 is the first one past the end. The sky keeps
// the null set in SetUp.
TEST_F(LevelManagerTest, AThemeNumberOutsideTheListLeavesTheSkyAlone) {
    LevelManager* manager = AddManager();
    manager->themeNumber = 2;
    manager->Starter();
    EXPECT_EQ(RenderSettings::skybox, nullptr);
}

} // namespace

// The pieces every shipped battlefield carries beside its targets, each found at work in the level a
// player starts: the bunker roster above the roads' ends, the base's manager that turns a fallen
// side into a lost level, the base's volume, where each road's units come on, and the boss's
// mansion on the boss levels. Then the main scene's map view and mouse pointer overlay.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/SimLevel.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "game/airship/PlayerController.h"
#include "game/base/BaseManager.h"
#include "game/base/BaseTrigger.h"
#include "game/bunkers/BunkerController.h"
#include "game/bunkers/BunkerLineController.h"
#include "game/bunkers/BunkersManager.h"
#include "game/enemies/PathFollower.h"
#include "game/enemies/RoadPath.h"
#include "game/enemies/TargetController.h"
#include "game/input/RotatingCursor.h"
#include "game/map/GameLevelsMap.h"
#include "game/roads/EndOfPathController.h"
#include "game/roads/MaifaBossController.h"
#include "game/roads/MansionController.h"
#include "game/roads/ZombieCharacterHolder.h"
#include "game/roads/ZombieSpawnPos.h"
#include "game/sim/SimSession.h"
#include "game/state/GameManager.h"
#include "game/structures/DamagableBuilding.h"
#include "game/structures/GasTank.h"

#include "game/bullets/HitOrder.h"
#include "game/level/LevelEvent.h"
#include "game/props/HangerController.h"
#include "game/waves/WaveIndicatorController.h"
#include "tests/app/ShippedGame.h"

namespace {

constexpr int kShippedLevels = 12;
const std::set<int> kBossLevels{5, 10};

bool Inside(const engine::BoxCollider& box, engine::vec3 world) {
    engine::vec3 local = world - box.transform().position();
    engine::vec3 half = box.size * 0.5f;
    engine::vec3 d = glm::abs(local - box.center);
    return d.x <= half.x && d.y <= half.y && d.z <= half.z;
}

} // namespace

TEST(ShippedBattlefieldTest, EveryLevelHasItsRosterBaseVolumeSpawnsAndOnBossLevelsTheMansion) {
    for (int n = 1; n <= kShippedLevels; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        test::FreshSave save("skyraid-battlefield");
        StartedLevel level(test::Shipped(), n, 7);
        ASSERT_EQ(level.error(), "");
        engine::World& world = *level.world();
        level.runtime()->Steps(2, SimSession::kFrameTime);

        // The roster lists every bunker of the battlefield, and every road's end finds it above.
        BunkersManager* roster = BunkersManager::instance.Get();
        ASSERT_NE(roster, nullptr);
        std::vector<BunkerController*> bunkers = world.FindObjectsOfType<BunkerController>();
        ASSERT_FALSE(bunkers.empty());
        std::set<BunkerController*> listed;
        for (const auto& ref : roster->bunkerControllers) listed.insert(ref.Get());
        EXPECT_EQ(listed, std::set<BunkerController*>(bunkers.begin(), bunkers.end()));
        std::vector<EndOfPathController*> ends = world.FindObjectsOfType<EndOfPathController>();
        ASSERT_FALSE(ends.empty());
        for (EndOfPathController* end : ends) EXPECT_EQ(end->controller.Get(), roster);

        // The base's manager answers for that roster.
        ASSERT_NE(BaseManager::instance.Get(), nullptr);
        EXPECT_EQ(BaseManager::instance->PlayerArea.Get(), roster);

        // The base's volume covers its buildings and is only a volume.
        std::vector<BaseTrigger*> volumes = world.FindObjectsOfType<BaseTrigger>();
        ASSERT_EQ(volumes.size(), 1u);
        auto* box = volumes[0]->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger);
        std::vector<DamagableBuilding*> buildings = world.FindObjectsOfType<DamagableBuilding>();
        ASSERT_FALSE(buildings.empty());
        for (DamagableBuilding* b : buildings) EXPECT_TRUE(Inside(*box, b->transform().position()));

        // Every road's units come on where its spawn spot stands: at the road's first point.
        std::vector<RoadPath*> roads = world.FindObjectsOfType<RoadPath>();
        for (RoadPath* road : roads) {
            auto* spawn = road->GetComponentInChildren<ZombieSpawnPos>();
            ASSERT_NE(spawn, nullptr) << road->gameObject().name();
            EXPECT_LT(glm::distance(spawn->transform().position(), road->points.front()), 0.01f);
        }

        // The boss's mansion, with the boss at its door and the guards gathered by their holder.
        std::vector<MansionController*> mansions = world.FindObjectsOfType<MansionController>();
        EXPECT_EQ(mansions.size(), kBossLevels.count(n) ? 1u : 0u);
        EXPECT_EQ(world.FindObjectsOfType<MaifaBossController>().size(), mansions.size());
        std::vector<ZombieCharacterHolder*> holders = world.FindObjectsOfType<ZombieCharacterHolder>();
        EXPECT_EQ(holders.size(), mansions.size());
        for (ZombieCharacterHolder* holder : holders) {
            std::vector<engine::Rigidbody*> bodies;
            holder->gameObject().GetComponentsInChildren(bodies);
            ASSERT_EQ(holder->rigidbodies.size(), bodies.size());
            EXPECT_EQ(bodies.size(), 4u);
            // The mansion is scenery past the end of the level: no target of the front line.
            EXPECT_EQ(holder->GetComponentInParent<MansionController>(), mansions[0]);
        }
    }
}

// From level 5 on the first bunker guards a hangar: bombing it out drops the crate hanging from the
// hangar's crane, which comes to rest on the yard's floor, and stops the winch.
TEST(ShippedBattlefieldTest, TheHangarsCrateFallsWhenItsBunkerFalls) {
    for (int n : {5, 12}) {
        SCOPED_TRACE("level " + std::to_string(n));
        test::FreshSave save("skyraid-battlefield");
        StartedLevel level(test::Shipped(), n, 7);
        ASSERT_EQ(level.error(), "");
        engine::World& world = *level.world();
        level.runtime()->Steps(2, SimSession::kFrameTime);
        HangerController* hangar = world.FindObjectOfType<HangerController>();
        ASSERT_NE(hangar, nullptr);
        ASSERT_TRUE(hangar->rb);
        LevelEvent* drop = nullptr;
        for (LevelEvent* e : world.FindObjectsOfType<LevelEvent>())
            if (e->gameObject().name() == "HangarDrop") drop = e;
        ASSERT_NE(drop, nullptr);
        ASSERT_TRUE(drop->whenFallen);
        const float hanging = hangar->rb->transform().position().y;
        level.runtime()->Steps(120, SimSession::kFrameTime);
        EXPECT_FALSE(drop->fired) << "the bunker stands";
        EXPECT_EQ(hangar->rb->transform().position().y, hanging);

        HitFirstStanding(*drop->whenFallen, {0, 0, 1e6f, 0});
        level.runtime()->Steps(180, SimSession::kFrameTime);
        EXPECT_TRUE(drop->fired);
        EXPECT_FALSE(hangar->rb->isKinematic);
        EXPECT_FALSE(hangar->wheelAnim->enabled());
        const float landed = hangar->rb->transform().position().y;
        EXPECT_LT(landed, hanging - 3) << "it fell";
        EXPECT_GT(landed, 0) << "and rests on the yard's floor, not under the ground";
    }
}

// From level 2 on the units that march set out in waves. Before each later wave its road shows a
// countdown over its start, gone when the wave sets out; the wave's units stand until then.
TEST(ShippedBattlefieldTest, AWavesCountdownShowsOverItsRoadAndEndsAsTheWaveSetsOut) {
    test::FreshSave save("skyraid-battlefield");
    StartedLevel level(test::Shipped(), 8, 7);
    ASSERT_EQ(level.error(), "");
    engine::World& world = *level.world();
    level.runtime()->Steps(2, SimSession::kFrameTime);
    LevelEvent* countdown = nullptr;
    LevelEvent* wave = nullptr;
    for (LevelEvent* e : world.FindObjectsOfType<LevelEvent>()) {
        if (e->gameObject().name() == "Wave2Countdown") countdown = e;
        if (e->gameObject().name() == "Wave2") wave = e;
    }
    ASSERT_TRUE(countdown && wave);
    ASSERT_FALSE(countdown->onEvent.calls.empty());
    auto* sign = countdown->onEvent.calls.front().target->GetComponent<WaveIndicatorController>();
    ASSERT_NE(sign, nullptr);
    std::vector<PathFollower*> marchers;
    for (const engine::EventCall& call : wave->onEvent.calls)
        if (auto* unit = call.target ? call.target->GetComponent<TargetController>() : nullptr)
            marchers.push_back(unit->pathFollower.Get());
    ASSERT_FALSE(marchers.empty());
    auto seconds = [&](double s) {
        level.runtime()->Steps(static_cast<int>(s / SimSession::kFrameTime + 0.5), SimSession::kFrameTime);
    };
    for (int i = 0; i < 60 * 60 && !countdown->fired; ++i) level.runtime()->Steps(1, SimSession::kFrameTime);
    ASSERT_TRUE(countdown->fired);
    EXPECT_TRUE(sign->radialBarCircle30) << "the countdown shows over the road's start";
    seconds(4.8);
    EXPECT_TRUE(sign->radialBarCircle30);
    EXPECT_FALSE(wave->fired);
    for (PathFollower* follower : marchers)
        EXPECT_EQ(follower->distanceTravelled, 0) << "waiting for the wave";
    seconds(0.4);
    EXPECT_TRUE(wave->fired);
    EXPECT_FALSE(sign->radialBarCircle30) << "the countdown is over";
    seconds(1);
    for (PathFollower* follower : marchers) EXPECT_GT(follower->distanceTravelled, 0) << "the wave marches";
}

TEST(ShippedBattlefieldTest, AnEnemyPassingTheRosterLosesTheLevelAsTheBaseOverrun) {
    test::FreshSave save("skyraid-battlefield");
    StartedLevel level(test::Shipped(), 3, 7);
    ASSERT_EQ(level.error(), "");
    level.runtime()->Steps(2, SimSession::kFrameTime);
    ASSERT_TRUE(BunkersManager::instance);
    ASSERT_TRUE(PlayerController::instance);
    BunkersManager::instance->OnEnemyPassed(TargetType::Tank);
    level.runtime()->Steps(2, SimSession::kFrameTime);
    EXPECT_EQ(BunkersManager::instance->livesRemaining, 0);
    EXPECT_EQ(PlayerController::instance->lossCause, PlayerController::LossCause::EnemyPassed);
    ASSERT_TRUE(GameManager::instance);
    EXPECT_TRUE(GameManager::instance->HasLost());
}

TEST(ShippedBattlefieldTest, TheBaseCallingGameOverSilencesEveryBunker) {
    test::FreshSave save("skyraid-battlefield");
    StartedLevel level(test::Shipped(), 2, 7);
    ASSERT_EQ(level.error(), "");
    level.runtime()->Steps(2, SimSession::kFrameTime);
    ASSERT_TRUE(BaseManager::instance);
    BaseManager::instance->GameOver();
    std::vector<BunkerController*> bunkers = level.world()->FindObjectsOfType<BunkerController>();
    ASSERT_FALSE(bunkers.empty());
    for (BunkerController* bunker : bunkers) EXPECT_TRUE(bunker->gameOver);
}

TEST(ShippedBattlefieldTest, EnteringALevelLeavesOneHealthLinePerBunkerAndTank) {
    test::FreshSave save("skyraid-battlefield");
    // Level 2 has a gas tank, whose line is of the same kind.
    StartedLevel level(test::Shipped(), 2, 7);
    ASSERT_EQ(level.error(), "");
    engine::World& world = *level.world();
    level.runtime()->Steps(3, SimSession::kFrameTime);
    size_t owners =
        world.FindObjectsOfType<BunkerController>().size() + world.FindObjectsOfType<GasTank>().size();
    EXPECT_EQ(world.FindObjectsOfType<BunkerLineController>(true).size(), owners)
        << "the roster's refresh on entering makes each bunker a fresh line, never a second one";
    for (BunkerController* bunker : world.FindObjectsOfType<BunkerController>())
        EXPECT_TRUE(bunker->bunkerLineController) << bunker->gameObject().name();
}

TEST(ShippedBattlefieldTest, TheMapViewStartsOnceTheSaveIsLoadedAndSurvivesARestart) {
    test::FreshSave save("skyraid-battlefield");
    StartedLevel scene(test::Shipped(), 0, 7, false);
    ASSERT_EQ(scene.error(), "");
    engine::World& world = *scene.world();
    engine::GameObject* view = world.Find("Backdrop");
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->activeSelf()) << "the map view waits for the save";
    scene.runtime()->Steps(2, SimSession::kFrameTime);
    ASSERT_TRUE(GameLevelsMap::Instance);
    EXPECT_EQ(GameLevelsMap::Instance->mapController.Get(), view);
    EXPECT_TRUE(view->activeSelf());

    // A restart reloads the scene: the new map view is the one, and it starts again.
    GameLevelsMap* before = GameLevelsMap::Instance.Get();
    world.LoadSceneNow("Main");
    scene.runtime()->Steps(2, SimSession::kFrameTime);
    ASSERT_TRUE(GameLevelsMap::Instance);
    EXPECT_NE(GameLevelsMap::Instance.Get(), before);
    EXPECT_NE(world.Find("LevelsMapView"), nullptr);
    ASSERT_NE(world.Find("Backdrop"), nullptr);
    EXPECT_TRUE(world.Find("Backdrop")->activeSelf());
}

TEST(ShippedBattlefieldTest, ThePointerOverlayIsForAMouseAndTurnsTheWayItMoves) {
    test::FreshSave save("skyraid-battlefield");
    StartedLevel scene(test::Shipped(), 0, 7);
    ASSERT_EQ(scene.error(), "");
    engine::World& world = *scene.world();
    engine::GameObject* overlay = world.Find("MouseCursor");
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->activeSelf()) << "touch is the default: no overlay until a mouse moves";
    EXPECT_TRUE(engine::Screen::showCursor);

    scene.input()->MouseMove({300, 600});
    overlay->SetActive(true);
    scene.runtime()->Steps(2, SimSession::kFrameTime);
    ASSERT_TRUE(RotatingCursor::instance);
    RotatingCursor& cursor = *RotatingCursor::instance;
    EXPECT_FALSE(engine::Screen::showCursor);
    ASSERT_NE(cursor.cursorTexture, nullptr);
    // Moving right and down the screen (up in the platform's bottom-left pixels is down here).
    for (int i = 1; i <= 30; ++i) {
        scene.input()->MouseMove({300.0f + 10 * i, 600.0f - 10 * i});
        scene.runtime()->Steps(1, SimSession::kFrameTime);
    }
    EXPECT_NEAR(cursor.angle, 45, 1);
    EXPECT_FLOAT_EQ(cursor.rect.width, cursor.scale * cursor.cursorTexture->pixelSize.x);

    overlay->SetActive(false);
    EXPECT_TRUE(engine::Screen::showCursor) << "the system pointer comes back";
}

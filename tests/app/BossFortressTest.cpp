// The boss fortress of levels 5 and 10: built of front-line targets, its gas tanks its weak points,
// its health line on the battle screen falling with its parts and gone when it falls, and its
// bounty on the win's reward.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/SimLevel.h"
#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"
#include "game/airship/PlayerController.h"
#include "game/bullets/HitOrder.h"
#include "game/bunkers/BunkerController.h"
#include "game/front/RoadBase.h"
#include "game/hud/FortressPanel.h"
#include "game/level/FortressController.h"
#include "game/sim/SimSession.h"
#include "game/structures/Detector.h"
#include "game/structures/GasTank.h"
#include "tests/app/ShippedGame.h"

namespace {

BunkerController* Bunker(const engine::Ref<engine::GameObject>& part) {
    return part ? part->GetComponent<BunkerController>() : nullptr;
}

// The fortress's gas tank whose blast reaches a part of the fortress, and that part.
GasTank* WeakPoint(engine::World& world, const FortressController& fortress, BunkerController*& reached) {
    for (GasTank* tank : world.FindObjectsOfType<GasTank>()) {
        if (!tank->detector) continue;
        for (const auto& part : fortress.parts)
            for (const auto& inside : tank->detector->buidlings)
                if (inside.Get() == Bunker(part)) {
                    reached = Bunker(part);
                    return tank;
                }
    }
    return nullptr;
}

} // namespace

TEST(BossFortressTest, OnlyTheBossLevelsHaveAFortressAndEachOfItsPartsIsATargetToWin) {
    for (int n : {4, 5, 9, 10}) {
        SCOPED_TRACE("level " + std::to_string(n));
        test::FreshSave save("skyraid-fortress");
        StartedLevel level(test::Shipped(), n, 7);
        ASSERT_EQ(level.error(), "");
        level.runtime()->Steps(2, SimSession::kFrameTime);
        std::vector<FortressController*> fortresses = level.world()->FindObjectsOfType<FortressController>();
        if (n % 5 != 0) {
            EXPECT_TRUE(fortresses.empty());
            EXPECT_EQ(FortressController::BountyWon(), 0);
            continue;
        }
        ASSERT_EQ(fortresses.size(), 1u);
        FortressController& fortress = *fortresses[0];
        ASSERT_GE(fortress.parts.size(), 3u);
        ASSERT_TRUE(RoadBase::instance);
        std::set<engine::Transform*> targets;
        for (const auto& t : RoadBase::instance->targets) targets.insert(t.Get());
        size_t sides = 0;
        for (const auto& part : fortress.parts) {
            ASSERT_NE(Bunker(part), nullptr);
            EXPECT_TRUE(targets.count(&part->transform())) << part->name() << " counts for the win";
            sides = std::max(sides, Bunker(part)->turretCollectionClass.size());
        }
        EXPECT_EQ(sides, 4u) << "its keep has a turret collection on every side";
        EXPECT_GT(fortress.bounty, 0);
        EXPECT_TRUE(fortress.alarm);
        EXPECT_TRUE(fortress.fallSound);
        BunkerController* reached = nullptr;
        EXPECT_NE(WeakPoint(*level.world(), fortress, reached), nullptr) << "a gas tank's blast reaches it";
    }
}

// Blowing up a gas tank in the yard takes the tower beside it with it: the fortress's health falls
// by that tower's share and the line on the battle screen with it. When the last part falls the
// line goes and the win pays the bounty.
TEST(BossFortressTest, AGasTanksBlastBringsTheFortressDownAndItsHealthLineFallsWithItsParts) {
    test::FreshSave save("skyraid-fortress");
    StartedLevel level(test::Shipped(), 5, 7);
    ASSERT_EQ(level.error(), "");
    engine::World& world = *level.world();
    level.runtime()->Steps(3, SimSession::kFrameTime);
    FortressController* fortress = FortressController::instance.Get();
    FortressPanel* panel = FortressPanel::instance.Get();
    ASSERT_NE(fortress, nullptr);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->fill);
    EXPECT_FALSE(fortress->announced) << "far from the airship at the start";
    EXPECT_FALSE(panel->HealthShown());
    EXPECT_FALSE(panel->card->activeSelf());
    EXPECT_FLOAT_EQ(fortress->HealthLeft(), 1.0f);

    // The airship comes to the fortress: the card and a full line.
    ASSERT_TRUE(PlayerController::instance);
    engine::vec3 over = fortress->transform().position() - engine::vec3(0, 0, fortress->announceDistance - 5);
    PlayerController::instance->transform().SetPosition(engine::vec3(over.x, 20, over.z));
    level.runtime()->Steps(2, SimSession::kFrameTime);
    EXPECT_TRUE(fortress->announced);
    EXPECT_TRUE(panel->card->activeSelf());
    EXPECT_TRUE(panel->HealthShown());
    EXPECT_FLOAT_EQ(panel->fill->fillAmount, 1.0f);
    level.runtime()->Steps(static_cast<int>(panel->cardSeconds / SimSession::kFrameTime) + 5,
                           SimSession::kFrameTime);
    EXPECT_FALSE(panel->card->activeSelf()) << "the card goes; the line stays";
    EXPECT_TRUE(panel->HealthShown());

    // A bomb on one part lowers the line by that much of the whole.
    float full = 0;
    for (const auto& part : fortress->parts) full += Bunker(part)->_health;
    BunkerController* keep = Bunker(fortress->parts[0]);
    HitFirstStanding(keep->gameObject(), {0, 0, 300, 0});
    level.runtime()->Steps(2, SimSession::kFrameTime);
    EXPECT_NEAR(panel->fill->fillAmount, 1.0f - 300 / full, 1e-4f);

    // The weak point: the tank's blast destroys the tower inside it, whatever its health.
    BunkerController* tower = nullptr;
    GasTank* tank = WeakPoint(world, *fortress, tower);
    ASSERT_NE(tank, nullptr);
    const float before = fortress->HealthLeft();
    HitFirstStanding(tank->gameObject(), {0, 0, 0, 1e6f});
    level.runtime()->Steps(2, SimSession::kFrameTime);
    EXPECT_TRUE(tank->exploded);
    EXPECT_TRUE(tower->isDestroyed);
    EXPECT_NEAR(fortress->HealthLeft(), before - tower->_health / full, 1e-4f);
    EXPECT_NEAR(panel->fill->fillAmount, fortress->HealthLeft(), 1e-4f);
    EXPECT_FALSE(fortress->fallen);
    EXPECT_EQ(FortressController::BountyWon(), 0) << "no bounty while it stands";

    // The rest of it falls: the line is gone and the bounty is the win's.
    for (const auto& part : fortress->parts) HitFirstStanding(*part, {0, 0, 1e6f, 0});
    level.runtime()->Steps(2, SimSession::kFrameTime);
    EXPECT_FLOAT_EQ(fortress->HealthLeft(), 0.0f);
    EXPECT_TRUE(fortress->fallen);
    EXPECT_FALSE(panel->HealthShown());
    EXPECT_EQ(FortressController::BountyWon(), fortress->bounty);
}

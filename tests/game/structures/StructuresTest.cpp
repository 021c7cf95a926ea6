// Buildings, gas tanks, boosters and home-base buildings.

#include <gtest/gtest.h>

#include "Battle.h"
#include "engine/feedback/AnimatedProgressBar.h"
#include "game/enemies/HealthBar.h"
#include "game/structures/BoosterController.h"
#include "game/structures/DamagableBuilding.h"
#include "game/towers/IncomeTowerController.h"

TEST(StructuresTest, BuildingTakesWholeDamageAndFlashesOncePerWindow) {
    // The airship is put 500 units away on both axes, so its sight, 12 units wide, cannot take
    // part in what happens near the origin.
    test::Battle b({500, 20, 500});
    BuidlingController* building = b.AddBuilding({0, 0, 0});
    b.Frame();
    // Three hits of 250 take 750 from 3000, which leaves 2250 and a bar at 2250 / 3000 = 0.75.
    for (int i = 0; i < 3; ++i) building->GetShot(250);
    EXPECT_EQ(building->Health, 2250);
    ASSERT_TRUE(building->healthBar);
    EXPECT_TRUE(building->healthBar->gameObject().activeSelf());
    EXPECT_NEAR(building->healthBar->healthProgressBar->targetFill(), 0.75f, 1e-6);
    building->GetShot(0.5f);
    EXPECT_EQ(building->Health, 2250); // only the bar moves
    EXPECT_NEAR(building->healthBar->healthProgressBar->targetFill(), 0.75f - 0.5f / 3000, 1e-6);
    EXPECT_TRUE(building->_tint);
    b.Seconds(0.35);
    EXPECT_FALSE(building->_tint);
    // A hit equal to the remaining health destroys the building. The half point taken from the bar
    // earlier does not change this.
    EXPECT_TRUE(building->GetShot(2250));
    EXPECT_TRUE(building->isDestroyed);
    EXPECT_FALSE(building->GetComponent<engine::Collider>()->enabled());
}

// Health is a whole number, and converting NaN or a float beyond the integer range is undefined in
// C++. GetShot must deal with both before converting: NaN does no damage and 1e30 destroys.
TEST(StructuresTest, HugeOrNonsenseHitsDoNotWrapHealth) {
    test::Battle b({500, 20, 500});
    BuidlingController* building = b.AddBuilding({0, 0, 0});
    BuidlingController* other = b.AddBuilding({20, 0, 0});
    b.Frame();
    EXPECT_FALSE(other->GetShot(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(other->Health, 3000);
    EXPECT_TRUE(building->GetShot(1e30f));
}

TEST(StructuresTest, BlastDoesNotReachAnotherTankNorWhatLeftTheZone) {
    test::Battle b({500, 20, 500});
    GasTank* tank = b.AddGasTank({0, 0, 0}, 10, {30, 10, 30});
    GasTank* neighbour = b.AddGasTank({5, 0, 5}, 10, {4, 4, 4});
    TargetController* unit = b.AddUnit({4, 0, 0}, TargetType::Tank);
    b.Frames(2);
    // The neighbour stands inside the 30-unit zone too, so a count of 1 shows that the unit alone
    // was listed.
    ASSERT_EQ(tank->detector->targets.size(), 1u);
    unit->transform().SetPosition({100, 0, 0});
    // Gives physics time to report that the unit has left, before the blast reads the list.
    b.Frames(2);
    EXPECT_TRUE(tank->detector->targets.empty());
    tank->GetShot(10);
    EXPECT_FALSE(neighbour->exploded);
    EXPECT_FALSE(unit->isDead);
}

TEST(StructuresTest, BoosterAndHomeBaseBuilding) {
    test::Battle b({500, 20, 500});
    engine::GameObject* o = b.world.CreateObject("Booster");
    auto* booster = o->AddComponent<BoosterController>();
    engine::GameObject* h = b.world.CreateObject("Home");
    auto* tower = h->AddComponent<IncomeTowerController>();
    auto* home = h->AddComponent<DamagableBuilding>();
    b.Frame();
    // Fractions add up here, unlike on a building: 249.5 is survived and another 0.5 completes
    // 250.
    EXPECT_FALSE(booster->GetShot(249.5f));
    EXPECT_TRUE(booster->GetShot(0.5f));
    EXPECT_EQ(home->GetShot(999.9f), false);
    // Exactly 1 is left, so the next hit of 1 destroys the building and cancels the income tower
    // on the same object.
    EXPECT_EQ(home->health, 1);
    EXPECT_TRUE(home->GetShot(1));
    EXPECT_TRUE(tower->canceled);
}

// The airship's health, speed, bombs and detection volume.

#include <gtest/gtest.h>

#include "Battle.h"
#include "game/airship/BombController.h"
#include "game/airship/BombLoader.h"

TEST(AirshipTest, HitsTakeWholeDamageAndHealthOfExactlyZeroKills) {
    struct Case {
        float health, damage, left;
        bool dead;
    };
    const Case cases[] = {{100, 0.9f, 100, false}, {100, 24.9f, 76, false}, {25, 25, 0, true}, {25, 25.9f, 0, true},
                          {25, 24.99f, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        test::Battle b;
        b.airship->health = c.health;
        b.Frame();
        b.airship->_health = c.health;
        EXPECT_EQ(b.airship->GetShot(c.damage), c.dead);
        EXPECT_EQ(b.airship->health, c.left);
        EXPECT_EQ(b.game->hasLost, c.dead);
    }
}

TEST(AirshipTest, DeadAirshipIgnoresHitsAndLosesOnce) {
    test::Battle b;
    b.Frame();
    b.airship->health = 10;
    EXPECT_TRUE(b.airship->GetShot(10));
    b.game->hasLost = false;  // would a second death declare it again?
    EXPECT_TRUE(b.airship->GetShot(10));
    b.airship->Die(false);
    EXPECT_FALSE(b.game->hasLost);
    EXPECT_EQ(b.airship->health, 0);
}

TEST(AirshipTest, SpeedUpgradesCompound) {
    test::Battle b;
    b.Frame();
    b.airship->playerSpeed = 4;
    b.airship->SetPlayerSpeed(0.5f);
    EXPECT_FLOAT_EQ(b.airship->playerSpeed, 6);
    b.airship->SetPlayerSpeed(0.5f);
    EXPECT_FLOAT_EQ(b.airship->playerSpeed, 9);
    EXPECT_FLOAT_EQ(b.save->activeSave.playerSaveData->AirShipSpeed, 9);
}

TEST(AirshipTest, BombingRhythmReachesZeroOnTheEighthFrame) {
    test::Battle b({0, 20, 0});
    b.AddBuilding({0, 0, 0}, 100000);
    b.Frame();  // start-up
    b.Frame();  // the building enters the sight in the first physics step
    ASSERT_EQ(b.aim->buidlingControllers.size(), 1u);
    // The countdown ran once in the frame the building was listed; count from a fresh reload.
    b.aim->fireRateTimer = 10;
    int frame = 0;
    float before = 10;
    while (frame < 20) {
        before = b.aim->fireRateTimer;
        b.Frame();
        ++frame;
        if (b.aim->fireRateTimer > before) break;  // a bomb fell and the countdown reloaded
    }
    EXPECT_EQ(frame, 8);
    EXPECT_FLOAT_EQ(b.aim->fireRateTimer, 10);
    EXPECT_EQ(b.world.FindObjectsOfType<BombController>().size(), 1u);
}

TEST(AirshipTest, LaterTargetIsBombedOnlyAfterTheFirstGoes) {
    test::Battle b({0, 20, 0});
    BuidlingController* first = b.AddBuilding({0, 0, 0}, 100000);
    BuidlingController* second = b.AddBuilding({3, 0, 3}, 100000);
    b.Frames(2);
    ASSERT_EQ(b.aim->buidlingControllers.size(), 2u);
    EXPECT_EQ(&b.aim->buidlingControllers[0]->gameObject(), &first->gameObject());
    first->Die(false);
    ASSERT_EQ(b.aim->buidlingControllers.size(), 1u);
    EXPECT_EQ(&b.aim->buidlingControllers[0]->gameObject(), &second->gameObject());
}

TEST(AirshipTest, NothingIsBombedAfterTheLevelIsLost) {
    test::Battle b({0, 20, 0});
    b.AddBuilding({0, 0, 0}, 100000);
    b.Frames(2);
    b.airship->Die(false);
    size_t bombs = b.world.FindObjectsOfType<BombController>().size();
    b.Seconds(1);
    EXPECT_EQ(b.world.FindObjectsOfType<BombController>().size(), bombs);
    EXPECT_LE(b.aim->fireRateTimer, 0);
}

TEST(AirshipTest, BombTakesBuildingDamageFromBuildingsAndVehicleDamageFromUnits) {
    test::Battle b({0, 20, 0});
    BuidlingController* building = b.AddBuilding({0, 0, 0});
    TargetController* unit = b.AddUnit({100, 0, 0}, TargetType::Tank);
    b.Frames(2);
    b.airship->CreateNormalBomb(&building->transform());
    auto bombs = b.world.FindObjectsOfType<BombController>();
    ASSERT_FALSE(bombs.empty());
    BombController* bomb = bombs.back();
    bomb->OnTriggerEnter(*building->GetComponent<engine::Collider>());
    EXPECT_EQ(building->Health, 2750);
    bomb->OnTriggerEnter(*unit->GetComponent<engine::Collider>());
    EXPECT_EQ(unit->health, 75);
    EXPECT_FALSE(bomb->GetComponent<engine::MeshRenderer>()->enabled());
}

TEST(AirshipTest, BombOnAnUntaggedColliderDamagesNothing) {
    test::Battle b({0, 20, 0});
    b.Frames(2);
    engine::GameObject* rock = b.world.CreateObject("Rock");
    auto* box = rock->AddComponent<engine::BoxCollider>();
    b.airship->CreateBigBomb();
    BombController* bomb = b.world.FindObjectsOfType<BombController>().back();
    bomb->canHit = false;
    bomb->OnTriggerEnter(*box);
    EXPECT_FALSE(bomb->GetComponent<engine::MeshRenderer>()->enabled());
}

TEST(AirshipTest, BigBombLoaderFillsInThreeSecondsAndEachPressStartsOver) {
    test::Battle b({0, 20, 0});
    engine::GameObject* o = b.world.CreateObject("BombLoader");
    auto* loader = o->AddComponent<BombLoader>();
    loader->filledImage = o->AddComponent<engine::ui::Image>();
    loader->_Button = o->AddComponent<engine::ui::Button>();
    b.Frame();
    loader->Starter();
    EXPECT_FALSE(loader->_Button->enabled());
    b.Seconds(2.9);
    EXPECT_FALSE(loader->_Button->enabled());
    EXPECT_NEAR(loader->filledImage->fillAmount, 2.9f / 3, 0.02f);
    b.Seconds(0.15);
    EXPECT_TRUE(loader->_Button->enabled());
    loader->DoAction();
    EXPECT_FALSE(loader->_Button->enabled());
    EXPECT_NEAR(loader->filledImage->fillAmount, 0, 0.01f);  // one frame's worth into the new fill
    EXPECT_EQ(b.world.FindObjectsOfType<BombController>().size(), 1u);
}

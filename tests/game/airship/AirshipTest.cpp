// The airship's health, speed, bombs and detection volume.

#include <gtest/gtest.h>

#include "Battle.h"
#include "TargetStack.h"
#include "engine/feedback/AnimatedProgressBar.h"
#include "game/airship/AirShipTurretController.h"
#include "game/airship/BombController.h"
#include "game/airship/BombLoader.h"
#include "game/bullets/BulletController.h"
#include "game/bullets/PlayerLaserBullet.h"
#include "game/effects/GroundFireController.h"
#include "game/enemies/HealthBar.h"

TEST(AirshipTest, HitsTakeWholeDamageAndHealthOfExactlyZeroKills) {
    struct Case {
        float health, damage, left;
        bool dead;
    };
    const Case cases[] = {{100, 0.9f, 100, false},
                          {100, 24.9f, 76, false},
                          {25, 25, 0, true},
                          {25, 25.9f, 0, true},
                          {25, 24.99f, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        test::Battle b;
        b.airship->health = c.health;
        b.Frame();
        // The fill expected below divides by c.health, so _health must hold the case's value when
        // the hit lands. It is written again after Starter so that the result doesn't depend on
        // what that call leaves in it.
        b.airship->_health = c.health;
        b.airship->Starter(); // the bar comes with the level's start
        b.airship->_health = c.health;
        EXPECT_EQ(b.airship->GetShot(c.damage), c.dead);
        EXPECT_EQ(b.airship->health, c.left);
        EXPECT_EQ(b.game->hasLost, c.dead);
        // The bar moves by the untruncated share of full health, the killing hit included.
        ASSERT_TRUE(b.airship->healthBar);
        EXPECT_TRUE(b.airship->healthBar->gameObject().activeSelf());
        // For 24.9 on 100 the bar aims at 0.751 although health reads 76. Damage above full health
        // would give a negative share, which is held at 0.
        EXPECT_NEAR(b.airship->healthBar->healthProgressBar->targetFill(),
                    std::max(0.0f, 1 - c.damage / c.health), 1e-6);
    }
}

TEST(AirshipTest, DeadAirshipIgnoresHitsAndLosesOnce) {
    test::Battle b;
    b.Frame();
    b.airship->health = 10;
    EXPECT_TRUE(b.airship->GetShot(10));
    b.game->hasLost = false; // would a second death declare it again?
    // GetShot answers whether the airship is dead, not whether this hit killed it, so a hit on a
    // dead airship still returns true.
    EXPECT_TRUE(b.airship->GetShot(10));
    b.airship->Die(false);
    EXPECT_FALSE(b.game->hasLost);
    EXPECT_EQ(b.airship->health, 0);
}

// Each upgrade multiplies the current speed by one plus the fraction: 4 * 1.5 = 6, then 6 * 1.5 =
// 9. Adding half of the starting 4 each time would give 8. The save holds the resulting speed, not
// the fractions.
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
    // A bomb takes 250 from a building, so health of 100000 keeps this one standing and in the
    // sight's list for the whole test.
    b.AddBuilding({0, 0, 0}, 100000);
    b.Frame(); // start-up
    b.Frame(); // the building enters the sight in the first physics step
    ASSERT_EQ(b.aim->buidlingControllers.size(), 1u);
    // The countdown ran once in the frame the building was listed; count from a fresh reload.
    b.aim->fireRateTimer = 10;
    int frame = 0;
    float before = 10;
    // The limit of 20 ends the loop if no bomb ever falls; the check for 8 then fails instead of
    // the test hanging.
    while (frame < 20) {
        before = b.aim->fireRateTimer;
        b.Frame();
        ++frame;
        if (b.aim->fireRateTimer > before) break; // a bomb fell and the countdown reloaded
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
    // Dying takes the building out of the sight's list within the call, with no frame in between,
    // and the next entry moves to the front.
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
    // A drop reloads the countdown to a positive value, so a timer at or below zero shows that it
    // ran out and no drop followed.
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
    // Unlike a projectile, a bomb isn't spent by its first contact. The same one that took 250 of
    // the building's 3000 goes on to take 25 of the unit's 100, and its mesh is hidden while the
    // component still handles contacts.
    bomb->OnTriggerEnter(*unit->GetComponent<engine::Collider>());
    EXPECT_EQ(unit->health, 75);
    EXPECT_FALSE(bomb->GetComponent<engine::MeshRenderer>()->enabled());
}

// An untagged object with every kind of target part on it: the bomb bursts there and takes nothing
// from any of them, where the same object tagged loses health at once.
TEST(AirshipTest, BombOnAnUntaggedColliderDamagesNothing) {
    for (bool tagged : {false, true}) {
        SCOPED_TRACE(tagged ? "tagged" : "untagged");
        test::Battle b({500, 20, 500});
        test::TargetStack rock(b, test::kBuilding | test::kUnit | test::kBunker | test::kGasTank, tagged);
        b.Frames(2);
        // Note comes before the contact and Hit after it, so that Hit names the part damaged in
        // between.
        rock.Note();
        b.airship->CreateBigBomb();
        BombController* bomb = b.world.FindObjectsOfType<BombController>().back();
        bomb->OnTriggerEnter(*rock.object->GetComponent<engine::Collider>());
        EXPECT_EQ(rock.Hit(), tagged ? "building" : "");
        EXPECT_FALSE(bomb->GetComponent<engine::MeshRenderer>()->enabled());
    }
}

// Of the parts a "Target" object carries, a bomb hits only the first standing one: a building, then
// an enemy unit, then a bunker, then a gas tank. Every mix of the four.
TEST(AirshipTest, BombHitsTheFirstStandingPartInTheOrderBuildingUnitBunkerGasTank) {
    // The number is a bit mask with one bit for each kind of part, so 1 to 15 covers every
    // non-empty mix. Zero is left out because an object without parts has nothing to hit.
    for (unsigned parts = 1; parts < 16; ++parts) {
        SCOPED_TRACE("parts " + std::to_string(parts));
        test::Battle b({500, 20, 500});
        test::TargetStack target(b, parts);
        b.Frame();
        target.Note();
        auto* bomb = b.world.CreateObject("Bomb")->AddComponent<BombController>();
        bomb->OnTriggerEnter(*target.object->GetComponent<engine::Collider>());
        EXPECT_EQ(target.Hit(), test::FirstInHitOrder(parts));
    }
}

// The big bomb sets the ground alight once, on the ground under its first contact, however many
// targets it goes on to touch; a bomb without a ground fire leaves none.
TEST(AirshipTest, BigBombLeavesOneGroundFireUnderItsFirstContact) {
    for (bool withFire : {true, false}) {
        SCOPED_TRACE(withFire ? "with a ground fire" : "without");
        test::Battle b({500, 20, 500});
        BuidlingController* first = b.AddBuilding({10, 0, 10});
        BuidlingController* second = b.AddBuilding({30, 0, 10});
        b.Frames(2);
        engine::FunctionTemplate fire("GroundFire", [](engine::World& w, engine::Transform* parent) {
            engine::GameObject* o = w.CreateObject("GroundFire", parent);
            o->AddComponent<GroundFireController>();
            return o;
        });
        b.airship->CreateBigBomb();
        BombController* bomb = b.world.FindObjectsOfType<BombController>().back();
        if (withFire) bomb->GroundFire.ptr = &fire;
        bomb->transform().SetPosition({10, 6, 10});
        bomb->OnTriggerEnter(*first->GetComponent<engine::Collider>());
        bomb->OnTriggerEnter(*second->GetComponent<engine::Collider>());
        auto fires = b.world.FindObjectsOfType<GroundFireController>();
        ASSERT_EQ(fires.size(), withFire ? 1u : 0u);
        if (!withFire) continue;
        engine::vec3 at = fires[0]->transform().position();
        EXPECT_NEAR(at.x, 10, 3);
        EXPECT_NEAR(at.z, 10, 3);
        EXPECT_EQ(at.y, 0);
    }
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
    // Filling begins with Starter. After 2.9 seconds the share is 2.9 / 3, about 0.967, and the
    // button is still off; the 0.15 added below makes 3.05, just past full.
    b.Seconds(2.9);
    EXPECT_FALSE(loader->_Button->enabled());
    EXPECT_NEAR(loader->filledImage->fillAmount, 2.9f / 3, 0.02f);
    b.Seconds(0.15);
    EXPECT_TRUE(loader->_Button->enabled());
    // A press drops one bomb, switches the button off and empties the fill within the call, so the
    // next press has to wait for a whole new fill.
    loader->DoAction();
    EXPECT_FALSE(loader->_Button->enabled());
    EXPECT_NEAR(loader->filledImage->fillAmount, 0, 0.01f); // one frame's worth into the new fill
    EXPECT_EQ(b.world.FindObjectsOfType<BombController>().size(), 1u);
}

TEST(AirshipTest, DestroyedObjectIsKnockedAwayFromTheBombButAGasTankNever) {
    test::Battle b({500, 20, 500});
    BuidlingController* building = b.AddBuilding({0, 0, 0}, 100);
    GasTank* tank = b.AddGasTank({20, 0, 0}, 100, {1, 1, 1});
    auto* buildingBody = building->gameObject().AddComponent<engine::Rigidbody>();
    auto* tankBody = tank->gameObject().AddComponent<engine::Rigidbody>();
    // With gravity on, the frame below would give both bodies a falling speed, and the exact
    // comparison of velocities would fail.
    buildingBody->useGravity = tankBody->useGravity = false;
    b.Frame();

    struct Case {
        engine::GameObject* target;
        engine::vec3 bombAt;
        engine::Rigidbody* body;
        engine::vec3 knock;
    };
    // Bomb centres inside the volume: the closest point is the centre itself, so only the lift.
    for (Case c : {Case{&building->gameObject(), {0, 1, 0}, buildingBody, {0, 5, 0}},
                   Case{&tank->gameObject(), {20, 0.5f, 0}, tankBody, {0, 0, 0}}}) {
        engine::GameObject* bombObject = b.world.CreateObject("Bomb");
        bombObject->transform().SetPosition(c.bombAt);
        auto* bomb = bombObject->AddComponent<BombController>();
        bomb->OnTriggerEnter(*c.target->GetComponent<engine::Collider>());
        EXPECT_EQ(c.body->velocity(), c.knock);
    }
    // Both must really be destroyed: a tank that survived would also have zero velocity, which
    // would prove nothing about one that explodes.
    EXPECT_TRUE(building->isDestroyed);
    EXPECT_TRUE(tank->exploded);
}

TEST(AirshipTest, BombFromOutsideKnocksAlongTheGroundAwayFromItself) {
    test::Battle b({500, 20, 500});
    BuidlingController* building = b.AddBuilding({0, 0, 0}, 100); // a 5-unit cube
    auto* body = building->gameObject().AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    b.Frame();
    engine::GameObject* bombObject = b.world.CreateObject("Bomb");
    bombObject->transform().SetPosition({5, 0, 0}); // 2.5 beyond the +x face
    bombObject->AddComponent<BombController>()->OnTriggerEnter(*building->GetComponent<engine::Collider>());
    EXPECT_EQ(body->velocity(), engine::vec3(10, 5, 0));
}

TEST(AirshipTest, BombOnABuildingThatIsAlsoAUnitHitsOnlyTheBuilding) {
    test::Battle b({500, 20, 500});
    BuidlingController* building = b.AddBuilding({0, 0, 0});
    auto* unit = building->gameObject().AddComponent<TargetController>();
    b.Frame();
    engine::GameObject* bombObject = b.world.CreateObject("Bomb");
    auto* bomb = bombObject->AddComponent<BombController>();
    bomb->OnTriggerEnter(*building->GetComponent<engine::Collider>());
    EXPECT_EQ(building->Health, 2750);
    EXPECT_EQ(unit->health, 100);
    // With the building gone, the next contact passes over the wreck to the unit. While the
    // building stood, it took the whole hit and the unit kept its 100.
    building->Die(false);
    bomb->OnTriggerEnter(*building->GetComponent<engine::Collider>()); // a second contact: the unit now
    EXPECT_EQ(unit->health, 75);
}

TEST(AirshipTest, SightListsAnObjectWithOneLivingPartAndTurnsWhiteWhenEmpty) {
    test::Battle b({0, 20, 0});
    engine::Material sight;
    b.aim->_material = &sight;
    BuidlingController* building = b.AddBuilding({0, 0, 0});
    b.Frame();
    // The flag is set directly because Die does more than mark the building, such as taking it out
    // of the sight's list.
    building->isDestroyed = true; // a wrecked building that still carries a living unit
    building->gameObject().AddComponent<TargetController>();
    // The building already stood below the airship in the frame above, so the list is emptied
    // first; the count of 1 then comes from this contact alone.
    b.aim->buidlingControllers.clear();
    b.aim->OnTriggerEnter(*building->GetComponent<engine::Collider>());
    EXPECT_EQ(b.aim->buidlingControllers.size(), 1u);
    b.Seconds(1.1);
    EXPECT_EQ(sight.color, engine::Color::Red());
    b.aim->RemoveObject(building->GetComponent<engine::Collider>());
    // The colour is read a little over a second after each change of the list, so it needn't
    // switch in the same frame.
    b.Seconds(1.1);
    EXPECT_EQ(sight.color, engine::Color::White());
}

TEST(AirshipTest, TurretWithTwoBarrelsAndOneFreeBulletFiresOnceAndReloads) {
    test::Battle b({0, 20, 0});
    // One bullet for two muzzles, so one of them finds the pool empty and has to go without.
    b.pool->playerAmountToPool = 1;
    b.AddBuilding({10, 0, 10});
    engine::GameObject* o = b.world.CreateObject("Turret", &b.airship->transform());
    auto* turret = o->AddComponent<AirShipTurretController>();
    turret->turretBarrel = &b.world.CreateObject("Barrel", &o->transform())->transform();
    for (int i = 0; i < 2; ++i)
        turret->aimBarrels.push_back(
            &b.world.CreateObject("Muzzle", turret->turretBarrel.Get())->transform());
    turret->aimSight = turret->turretBarrel;
    turret->ShotingMaxDistance = 100;
    turret->_damage = 3;
    b.Frame();
    EXPECT_EQ(turret->_weaponFireRate, 80); // the humvee row's fire rate
    // Just above zero, so that the countdown of the next frame passes it and the turret fires.
    turret->fireRateTimer = 0.001f;
    b.Frame();
    int flying = 0;
    for (PlayerLaserBullet* laser : b.world.FindObjectsOfType<PlayerLaserBullet>())
        flying += laser->bulletController && laser->bulletController->gameObject().activeInHierarchy();
    EXPECT_EQ(flying, 1);
    // The reload follows even though one barrel had no bullet. Otherwise the timer would stay at
    // or below zero and the turret would try again in the next frame.
    EXPECT_FLOAT_EQ(turret->fireRateTimer, 10);
}

// A unit's wreck keeps its collider and its "Target" tag, but the sight passes over it: flown over a
// wrecked tank and a living building behind it, the airship lists and bombs only the building.
TEST(AimTargetTest, TheSightPassesOverWrecksToTheLivingTargetBehind) {
    test::Battle b({100, 20, 0}); // out of reach of both at first
    TargetController* wreck = b.AddUnit({0, 0, 0}, TargetType::Tank);
    BuidlingController* living = b.AddBuilding({0, 0, 4}, 100000);
    b.AddBuilding({300, 0, 300}); // so that the level goes on
    b.Frame();
    b.save->SecondLoad();
    b.game->HasStarted(true);
    b.Frame();
    wreck->GetShot(100000);
    ASSERT_TRUE(wreck->isDead);
    auto* wreckBox = wreck->GetComponent<engine::BoxCollider>();
    EXPECT_TRUE(wreck->gameObject().CompareTag("Target")) << "the wreck keeps its tag";
    ASSERT_TRUE(wreckBox && wreckBox->enabled()) << "the wreck keeps its collider";

    const int32_t health = living->Health;
    b.airship->transform().SetPosition({0, 20, 2});
    b.Frames(3);
    ASSERT_EQ(b.aim->buidlingControllers.size(), 1u) << "the wreck was listed beside the living target";
    EXPECT_EQ(b.aim->buidlingControllers[0].Get(), living->GetComponent<engine::BoxCollider>());
    b.Seconds(2);
    EXPECT_LT(living->Health, health) << "no bomb reached the living target behind the wreck";
}

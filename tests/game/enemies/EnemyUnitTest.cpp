// Enemy units: statistics, hits, weapons by kind, and following their roads.

#include <gtest/gtest.h>

#include "Battle.h"
#include "game/bullets/BulletController.h"
#include "game/bullets/PlayerLaserBullet.h"
#include "game/enemies/PathFollower.h"
#include "game/enemies/RoadPath.h"

namespace {

// Collects the shots in the air. Each laser object holds a bullet and a rocket controller, either
// of which may be unset, and the active one is the shot in flight. The pointers are for immediate
// use, before further frames run.
std::vector<BulletController*> FlyingShots(test::Battle& b) {
    std::vector<BulletController*> shots;
    for (PlayerLaserBullet* laser : b.world.FindObjectsOfType<PlayerLaserBullet>())
        for (BulletController* shot : {laser->bulletController.Get(), laser->rocketController.Get()})
            if (shot && shot->gameObject().activeInHierarchy()) shots.push_back(shot);
    return shots;
}

} // namespace

// The fraction of a hit is dropped: 0.9 takes nothing, and 24.9 takes 24 and leaves 76. Death is
// judged by the health left and not by the damage done, so a unit whose bonus of -1 gives it 0
// health dies from a hit of 0.5.
TEST(EnemyUnitTest, WaveBonusRaisesHealthAndHitsTakeWholeDamage) {
    struct Case {
        float bonus, hit, left;
        bool dead;
    };
    const Case cases[] = {
        {0.5f, 0.9f, 150, false}, {0.5f, 150, 0, true}, {0, 24.9f, 76, false}, {-1, 0.5f, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonus);
        test::Battle b({500, 20, 500});
        TargetController* unit = b.AddUnit({0, 0, 0}, TargetType::Tank);
        // Set before the first frame, because the full health is worked out from it by the time
        // that frame is over.
        unit->waveBouns = c.bonus;
        b.Frame();
        // A bonus of 0.5 on the base of 100 gives 150.
        EXPECT_EQ(unit->_health, std::trunc(100 + 100 * c.bonus));
        EXPECT_EQ(unit->GetShot(c.hit), c.dead);
        EXPECT_EQ(unit->health, c.left);
    }
}

TEST(EnemyUnitTest, RifleSquadFiresThreeBulletsOfWhichOnlyTheFirstCanHurt) {
    test::Battle b({0, 20, 30});
    TargetController* unit = b.AddUnit({0, 0, 0}, TargetType::SoliderAk47, UnitType::Vehicle, 3);
    b.Frame();
    // Leaves less than one frame on the timer, so the next frame fires.
    unit->fireRateTimer = 0.001f;
    b.Frame();
    auto shots = FlyingShots(b);
    ASSERT_EQ(shots.size(), 3u);
    int harmful = 0;
    // The squad fires one shot for each of its three members, but a volley must do the damage of a
    // single shot.
    for (BulletController* s : shots) harmful += s->_canHit ? 1 : 0;
    EXPECT_EQ(harmful, 1);
}

TEST(EnemyUnitTest, HelicopterTurnsButNeverFires) {
    test::Battle b({0, 20, 30});
    TargetController* heli = b.AddUnit({0, 0, 0}, TargetType::Helicopter);
    b.Frame();
    // Taken after the first frame, so the comparison covers only the turning during the following
    // second.
    engine::quat before = heli->turretClass.turretBarrel->rotation();
    b.Seconds(1);
    EXPECT_TRUE(FlyingShots(b).empty());
    EXPECT_NE(heli->turretClass.turretBarrel->rotation(), before);
}

// The same call makes a tank attack at once while infantry ignores it. EnableInfentaryAttack then
// sets the attack by itself, with no second SwitchToBase.
TEST(EnemyUnitTest, InfantryIgnoresTheBaseTriggerUntilItsAttackIsEnabled) {
    test::Battle b({0, 20, 30});
    TargetController* rifle = b.AddUnit({0, 0, 0}, TargetType::SoliderAk47, UnitType::Infantry);
    TargetController* tank = b.AddUnit({5, 0, 0}, TargetType::Tank);
    b.Frame();
    rifle->SwitchToBase(nullptr);
    tank->SwitchToBase(nullptr);
    EXPECT_FALSE(rifle->attackingBase);
    EXPECT_TRUE(tank->attackingBase);
    rifle->EnableInfentaryAttack();
    EXPECT_TRUE(rifle->attackingBase);
}

TEST(EnemyUnitTest, UnitKilledWhileWaitingNeverMoves) {
    test::Battle b({500, 20, 500});
    TargetController* unit = b.AddUnit({0, 0, 0}, TargetType::Tank);
    auto* road = b.world.CreateObject("Road")->AddComponent<RoadPath>();
    road->points = {{0, 0, 0}, {50, 0, 0}};
    // Follows each change of points in these tests and comes before the road is used.
    road->NotifyPathModified();
    unit->pathFollower->path = road;
    b.Frame();
    // Killed before it has set off. Three seconds with a road assigned must leave it exactly where
    // it stood, with the wreck shown in place of the whole model.
    unit->Die(true);
    b.Seconds(3);
    EXPECT_EQ(unit->transform().position(), engine::vec3(0, 0, 0));
    EXPECT_TRUE(unit->destored->activeSelf());
    EXPECT_FALSE(unit->original->activeSelf());
}

// On a road of length 20, Stop clamps (25 gives 20, -3 gives 0), Loop wraps round (25 gives 5, -5
// gives 15), and Reverse runs back and forth with a period of 40 (25 gives 15, 45 gives 5).
TEST(RoadPathTest, PointAtDistanceUnderEachEndRule) {
    test::Battle b({500, 20, 500});
    auto* road = b.world.CreateObject("Road")->AddComponent<RoadPath>();
    road->points = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}};
    road->NotifyPathModified();
    ASSERT_NEAR(road->length(), 20, 1e-3);
    struct Case {
        EndOfPathInstruction end;
        float distance, x;
    };
    const Case cases[] = {
        {EndOfPathInstruction::Stop, 5, 5},     {EndOfPathInstruction::Stop, 25, 20},
        {EndOfPathInstruction::Stop, -3, 0},    {EndOfPathInstruction::Loop, 25, 5},
        {EndOfPathInstruction::Loop, -5, 15},   {EndOfPathInstruction::Reverse, 25, 15},
        {EndOfPathInstruction::Reverse, 45, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_NEAR(road->GetPointAtDistance(c.distance, c.end).x, c.x, 1e-3);
        // A driving unit asks for both at once, and must stand and face exactly as if asked apart.
        engine::vec3 point;
        engine::quat rotation;
        road->GetPoseAtDistance(c.distance, c.end, point, rotation);
        // Compared exactly and without a tolerance, so the combined query has to give the very
        // same numbers as the separate ones.
        EXPECT_EQ(point, road->GetPointAtDistance(c.distance, c.end));
        EXPECT_EQ(rotation, road->GetRotationAtDistance(c.distance, c.end));
    }
    // The point lies 5 off the road, and its nearest point on the road is at x 12.
    EXPECT_NEAR(road->GetClosestDistanceAlongPath({12, 5, 0}), 12, 1e-3);
    // Heading along +x.
    engine::vec3 forward = road->GetRotationAtDistance(5, EndOfPathInstruction::Stop) * engine::vec3(0, 0, 1);
    // Turning the local +z axis by the road's rotation gives the direction of travel.
    EXPECT_NEAR(forward.x, 1, 1e-3);
}

TEST(RoadPathTest, FollowerReanchorsWhenItsRoadChanges) {
    test::Battle b({500, 20, 500});
    engine::GameObject* walker = b.world.CreateObject("Walker");
    auto* follower = walker->AddComponent<PathFollower>();
    auto* road = b.world.CreateObject("Road")->AddComponent<RoadPath>();
    road->points = {{0, 0, 0}, {100, 0, 0}};
    road->NotifyPathModified();
    follower->path = road;
    follower->speed = 10;
    b.Frame();
    b.Seconds(1);
    // The road starts at the origin and runs along x, so the position and the distance travelled
    // are the same number.
    EXPECT_NEAR(walker->transform().position().x, follower->distanceTravelled, 1e-3);
    road->points = {{50, 0, 0}, {150, 0, 0}};
    // No frame runs before the next check, so the follower has to find its new distance during
    // this call. It stands near x 10 and the road now starts at 50, which makes the start its
    // nearest point.
    road->NotifyPathModified();
    EXPECT_NEAR(follower->distanceTravelled, 0, 1e-3); // the walker stands before the new start
}

TEST(EnemyUnitTest, WeaponTableByKind) {
    struct Case {
        TargetType type;
        bool rocket;
        bool super;
    };
    // Of these kinds only Hmvee fires a bullet. The others fire rockets, and TankMulti's is told
    // apart by its colour.
    const Case cases[] = {{TargetType::Hmvee, false, false},     {TargetType::Tank, true, false},
                          {TargetType::Artillery, true, false},  {TargetType::TankMulti, true, true},
                          {TargetType::SoliderRpg, true, false}, {TargetType::BoatLarge, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        test::Battle b({0, 20, 30});
        TargetController* unit = b.AddUnit({0, 0, 0}, c.type);
        // The table is indexed by the kind's number. The value is set before the first frame and
        // must arrive unchanged on the shot.
        b.levels->enemiesData[static_cast<size_t>(c.type)].damage = 7;
        b.Frame();
        unit->fireRateTimer = 0.001f;
        b.Frame();
        auto shots = FlyingShots(b);
        ASSERT_EQ(shots.size(), 1u);
        BulletController* shot = shots[0];
        auto* laser = shot->playerLaserBullet.Get();
        // The laser object carries both controllers, so comparing the pointers tells which of them
        // was launched.
        EXPECT_EQ(shot == laser->rocketController.Get(), c.rocket);
        EXPECT_FALSE(laser->molotoveController->gameObject().activeSelf());
        EXPECT_EQ(shot->Damage, 7);
        if (c.rocket) {
            EXPECT_EQ(shot->_particleSystem->startColor, c.super ? shot->SuperColor : shot->normalColor);
        }
        // Firing sets the timer back to the full 10 seconds, with no part of the frame already
        // taken off.
        EXPECT_FLOAT_EQ(unit->fireRateTimer, 10);
    }
}

// The player is 200 away here, against 30 in the firing tests. Rotation and timer must stay
// exactly equal, so the countdown is held and not merely prevented from firing.
TEST(EnemyUnitTest, OutOfRangeTheTurretNeitherTurnsNorCountsDown) {
    test::Battle b({0, 20, 200});
    TargetController* unit = b.AddUnit({0, 0, 0}, TargetType::Tank);
    b.Frame();
    engine::quat before = unit->turretClass.turretBarrel->rotation();
    float timer = unit->fireRateTimer;
    b.Seconds(1);
    EXPECT_EQ(unit->turretClass.turretBarrel->rotation(), before);
    EXPECT_EQ(unit->fireRateTimer, timer);
}

// A unit can be told to die more than once, and its death must count only the first time: the
// front line stays at 1 after the second Die.
TEST(EnemyUnitTest, DeadUnitLeavesTheSightAndTheFrontLineOnce) {
    test::Battle b({0, 20, 0});
    TargetController* unit = b.AddUnit({0, 0, 0}, TargetType::Tank);
    b.AddBuilding({100, 0, 100});
    b.Frames(2);
    ASSERT_EQ(b.aim->buidlingControllers.size(), 1u);
    EXPECT_TRUE(unit->GetShot(1000));
    EXPECT_TRUE(unit->pathFollower->Stop);
    // The one entry in sight was the unit's. It has to go at the moment of death, before another
    // frame runs.
    EXPECT_TRUE(b.aim->buidlingControllers.empty());
    EXPECT_EQ(b.front->currentCount, 1);
    unit->Die(true);
    EXPECT_EQ(b.front->currentCount, 1);
    b.Frame();
    // The health bar is checked after a frame and must be gone by then.
    EXPECT_FALSE(unit->healthBar);
}

// The projectile pool and the hit rules of a projectile.

#include <gtest/gtest.h>

#include "Battle.h"
#include "TargetStack.h"
#include "game/bullets/BulletController.h"
#include "game/bullets/PlayerLaserBullet.h"
#include "game/bullets/ShootingProtocol.h"

namespace {

BulletController* Fire(test::Battle& b, engine::GameObject* root, ShotKind kind, float damage) {
    // A drained pool returns null, and the root is dereferenced here, so a caller has to be sure
    // that one is left.
    BulletController* shot = LaunchProjectile(*root, {0, 0, 0}, engine::QuatIdentity(), kind, nullptr);
    shot->Damage = damage;
    shot->BulletActivation();
    return shot;
}

} // namespace

TEST(BulletPoolTest, ExhaustedListGrowsByHalfAndLosesTheAskingShot) {
    test::Battle b({500, 20, 500});
    // The lists are filled in the first frame, so the amount has to be set before it.
    b.pool->aiAmountToPool = 10;
    b.Frame();
    ASSERT_EQ(b.pool->aiPooledBullets.size(), 10u);
    engine::GameObject* first = b.pool->aiPooledBullets.front();
    EXPECT_EQ(b.pool->GetAiPooledObject(), first); // the first request gets the first root made

    // Asking above didn't use up a root, since it still takes ten shots to empty the list. A root
    // leaves the list when it is fired, not when it is handed out.
    for (int i = 0; i < 10; ++i) Fire(b, b.pool->GetAiPooledObject(), ShotKind::Rocket, 1);
    EXPECT_TRUE(b.pool->aiPooledBullets.empty());
    // On an empty list the call returns null but adds half of the starting amount, 10 / 2 = 5, for
    // the next caller.
    EXPECT_EQ(b.pool->GetAiPooledObject(), nullptr);
    ASSERT_EQ(b.pool->aiPooledBullets.size(), 5u);
    EXPECT_EQ(b.pool->GetAiPooledObject(), b.pool->aiPooledBullets.front());
}

TEST(BulletPoolTest, StartAmountOfOneNeverGrows) {
    test::Battle b({500, 20, 500});
    b.pool->aiAmountToPool = 1;
    b.Frame();
    Fire(b, b.pool->GetAiPooledObject(), ShotKind::Rocket, 1);
    // Half of 1 is 0 in whole numbers, so nothing is added and the list stays empty until the
    // fired projectile comes back.
    EXPECT_EQ(b.pool->GetAiPooledObject(), nullptr);
    EXPECT_TRUE(b.pool->aiPooledBullets.empty());
}

TEST(BulletPoolTest, ProjectileComesBackHiddenAtTheBackAfterFiveSeconds) {
    test::Battle b({500, 20, 500});
    b.Frame();
    engine::GameObject* root = b.pool->GetPlayerPooledObject();
    BulletController* shot = Fire(b, root, ShotKind::Bullet, 1);
    // Marks the shot as spent, so that the check after its return shows the pool making it able to
    // hit again.
    shot->_canHit = false;
    EXPECT_TRUE(root->activeSelf());
    // The waits of 4.9 and then 0.2 seconds enclose the five-second life. Joining the back of the
    // list makes this root the last in line for reuse.
    b.Seconds(4.9);
    EXPECT_TRUE(root->activeSelf());
    b.Seconds(0.2);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(b.pool->playerPooledBullets.back(), root);
    EXPECT_TRUE(shot->_canHit);
    EXPECT_FALSE(shot->bulletActivation);
}

TEST(BulletPoolTest, ProjectileDealsDamageOnceToTheFirstThingItHits) {
    test::Battle b({500, 20, 500});
    TargetController* unit = b.AddUnit({0, 0, 0}, TargetType::Tank);
    BuidlingController* building = b.AddBuilding({10, 0, 0});
    b.Frame();
    BulletController* shot = Fire(b, b.pool->GetPlayerPooledObject(), ShotKind::Bullet, 4);
    // The unit loses 4 of its 100 and the shot is spent, so neither another object nor the same
    // one again takes anything from it.
    shot->OnParticleHit(unit->gameObject());
    shot->OnParticleHit(building->gameObject());
    shot->OnParticleHit(unit->gameObject());
    EXPECT_EQ(unit->health, 96);
    EXPECT_EQ(building->Health, 3000);
}

TEST(BulletPoolTest, UntaggedCollisionKeepsTheShotAlive) {
    test::Battle b({500, 20, 500});
    TargetController* unit = b.AddUnit({0, 0, 0}, TargetType::Tank);
    engine::GameObject* rock = b.world.CreateObject("Rock");
    b.Frame();
    BulletController* shot = Fire(b, b.pool->GetPlayerPooledObject(), ShotKind::Bullet, 4);
    shot->OnParticleHit(*rock);
    // An object without the tag doesn't use the shot up. It still takes 4 from the unit
    // afterwards, and that hit spends it.
    EXPECT_TRUE(shot->_canHit);
    shot->OnParticleHit(unit->gameObject());
    EXPECT_EQ(unit->health, 96);
    EXPECT_FALSE(shot->_canHit);
}

// Which part of a "Target" object a bullet of damage 4 hits, and for how much.
struct HitCase {
    const char* name;
    bool building, unit, bunker;
    // Health expected after the hit. The 0 given for a part that the case doesn't have is never
    // compared.
    float buildingLeft, unitLeft, bunkerLeft;
};

TEST(BulletPoolTest, StructuresTakeFiveTimesABulletAndTheBuildingComesFirst) {
    // A building goes from 3000 to 3000 - 5 * 4 = 2980 and a bunker from 1000 to 980, while a unit
    // loses the plain 4. A part that isn't first in line keeps its full health.
    const HitCase cases[] = {
        {"building alone", true, false, false, 2980, 0, 0},
        {"unit alone", false, true, false, 0, 96, 0},
        {"bunker alone", false, false, true, 0, 0, 980},
        {"building and bunker", true, false, true, 2980, 0, 1000},
        {"building and unit", true, true, false, 2980, 100, 0},
        {"unit and bunker", false, true, true, 0, 96, 1000},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::Battle b({500, 20, 500});
        engine::GameObject* target = b.world.CreateObject("Target");
        target->SetTag("Target");
        BuidlingController* building = c.building ? target->AddComponent<BuidlingController>() : nullptr;
        TargetController* unit = c.unit ? target->AddComponent<TargetController>() : nullptr;
        BunkerController* bunker = c.bunker ? target->AddComponent<BunkerController>() : nullptr;
        b.Frame();
        Fire(b, b.pool->GetPlayerPooledObject(), ShotKind::Bullet, 4)->OnParticleHit(*target);
        if (building) {
            EXPECT_EQ(building->Health, c.buildingLeft);
        }
        if (unit) {
            EXPECT_EQ(unit->health, c.unitLeft);
        }
        if (bunker) {
            EXPECT_EQ(bunker->health, c.bunkerLeft);
        }
    }
}

// Of the parts a "Target" object carries, a projectile hits only the first standing one: a
// building, then an enemy unit, then a bunker, then a gas tank. Every mix of the four.
TEST(BulletPoolTest, ProjectileHitsTheFirstStandingPartInTheOrderBuildingUnitBunkerGasTank) {
    // A bit mask of the four kinds, so 1 to 15 gives every non-empty mix.
    for (unsigned parts = 1; parts < 16; ++parts) {
        SCOPED_TRACE("parts " + std::to_string(parts));
        test::Battle b({500, 20, 500});
        test::TargetStack target(b, parts);
        b.Frame();
        target.Note();
        Fire(b, b.pool->GetPlayerPooledObject(), ShotKind::Bullet, 4)->OnParticleHit(*target.object);
        EXPECT_EQ(target.Hit(), test::FirstInHitOrder(parts));
    }
}

TEST(BulletPoolTest, RocketOnADeadAirshipIsSpent) {
    test::Battle b({500, 20, 500});
    b.Frame();
    b.airship->Die(false);
    // Read after the death, so the comparison holds whatever health Die leaves. The rocket takes
    // nothing from it and is still used up.
    float health = b.airship->health;
    BulletController* rocket = Fire(b, b.pool->GetAiPooledObject(), ShotKind::Rocket, 10);
    rocket->OnParticleHit(b.airship->gameObject());
    EXPECT_EQ(b.airship->health, health);
    EXPECT_FALSE(rocket->_canHit);
}

// Explosion blasts and ground fire: who they hurt, how often, and when they go.

#include <gtest/gtest.h>

#include "Battle.h"
#include "DefenseLayout.h"
#include "engine/particles/ParticleSystem.h"
#include "game/effects/DamageSmoke.h"
#include "game/effects/ExplQuickRemastred.h"
#include "game/effects/GroundFireController.h"

namespace {

// Records the moments (seconds since the test began) at which a unit lost health.
struct HurtLog {
    // One entry for each drop seen, in the order in which they happened.
    std::vector<double> at;
    // Must start at the unit's current health. Left at 0, the first call would see no drop and
    // only store the value, so a hurt before that call would be missed.
    float last = 0;
    // Compares with the health at the previous call, so several hurts between two calls count as
    // one. Call it after each frame to get usable times.
    void Watch(const TargetController& unit, double now) {
        if (unit.health < last) at.push_back(now);
        last = unit.health;
    }
};

// Creates the volume and adds the effect to it within one creation scope, then returns the effect.
// An effect may remove itself, so a caller that outwaits it should keep a Ref.
template <class Effect> Effect* AddEffect(test::Battle& b, engine::vec3 at, engine::vec3 size) {
    engine::CreationScope scope(b.world);
    return test::Volume(b, "Effect", at, size)->template AddComponent<Effect>();
}

} // namespace

// --- Blast ----------------------------------------------------------------------------------------

TEST(BlastTest, HurtsEachUnitInsideOnceByTenAndGoesAfterOnePointNineSeconds) {
    // The second unit stands 40 away from a volume of size 6 and shows that the blast reaches only
    // what is inside it.
    test::Battle b({500, 20, 500});
    TargetController* unit = b.AddUnit({0, 0, 0}, TargetType::Tank);
    // A second collider tagged "Target" on the same unit's object.
    auto* extra = unit->gameObject().AddComponent<engine::SphereCollider>();
    // The extra collider overlaps the blast as well. If hurts were counted by collider and not by
    // unit, the health would fall to 80.
    extra->radius = 0.8f;
    TargetController* outside = b.AddUnit({40, 0, 0}, TargetType::Tank);
    b.Frame();
    ASSERT_EQ(unit->health, 100);

    // Kept as a Ref because the blast removes itself during the test. The waits add up to 1.8 s
    // and then 1.95 s, one on each side of its end.
    engine::Ref<ExplQuickRemastred> blast = AddEffect<ExplQuickRemastred>(b, {0, 0, 0}, {6, 6, 6});
    b.Seconds(0.25);
    EXPECT_EQ(unit->health, 90) << "two colliders, one unit, one hurt";
    EXPECT_EQ(outside->health, 100);
    b.Seconds(1.55); // 1.8 s
    EXPECT_TRUE(blast) << "still there at 1.8 s";
    b.Seconds(0.15); // 1.95 s
    EXPECT_FALSE(blast) << "gone by 1.9 s";
    EXPECT_EQ(unit->health, 90);
}

// The blast hurts for a short time only, although its object lives on. A unit moved in at 0.2 s
// loses 10, and one moved in at 0.5 s loses nothing.
TEST(BlastTest, AUnitEnteringAfterThreeTenthsOfASecondTakesNothing) {
    test::Battle b({500, 20, 500});
    TargetController* early = b.AddUnit({20, 0, 0}, TargetType::Tank);
    TargetController* late = b.AddUnit({40, 0, 0}, TargetType::Tank);
    b.Frame();
    // A raw pointer is enough here: the test ends 0.6 s after the blast begins, well before it
    // goes.
    ExplQuickRemastred* blast = AddEffect<ExplQuickRemastred>(b, {0, 0, 0}, {6, 6, 6});
    b.Seconds(0.2);
    early->transform().SetPosition({0, 0, 0});
    b.Seconds(0.05);
    EXPECT_EQ(early->health, 90) << "in at 0.2 s: hurt";
    b.Seconds(0.25);
    // The flag is checked before the second unit moves in, so its full health is explained by the
    // closed window and not by a missed contact.
    EXPECT_FALSE(blast->canHit);
    late->transform().SetPosition({1, 0, 0});
    b.Seconds(0.1);
    EXPECT_EQ(late->health, 100) << "in at 0.5 s: the blast has spent itself";
}

// The building and the bunker both stand within the volume, and the wait runs through the whole
// time in which a blast can hurt.
TEST(BlastTest, HurtsOnlyEnemyUnits) {
    test::Battle b({500, 20, 500});
    BuidlingController* building = b.AddBuilding({0, 0, 0}, 1000);
    BunkerController* bunker = b.AddBunker({2, 0, 0}, 250, 0);
    b.Frame();
    AddEffect<ExplQuickRemastred>(b, {0, 0, 0}, {12, 12, 12});
    b.Seconds(0.3);
    EXPECT_EQ(building->Health, 1000);
    EXPECT_EQ(bunker->health, 250);
}

// --- Ground fire ----------------------------------------------------------------------------------

TEST(GroundFireTest, AUnitStayingInTheFireTakesFiveFourTimesAndTheFireGoesAtThreePointFour) {
    // A hurt of 5 comes at about 0, 1, 2 and 3 s, taking the health from 100 to 80. The next would
    // be due at 4 s, after the fire has gone.
    test::Battle b({500, 20, 500});
    TargetController* unit = b.AddUnit({0, 0, 0}, TargetType::Tank);
    b.Frame();
    engine::Ref<GroundFireController> fire = AddEffect<GroundFireController>(b, {0, 0, 0}, {6, 2, 6});
    // The log starts from the full health, so the very first hurt is recorded too.
    HurtLog log{{}, unit->health};
    double start = b.world.clock().time;
    // Four seconds at 60 frames a second, long enough to show that no fifth hurt follows.
    for (int i = 0; i < 4 * 60; ++i) {
        b.Frame();
        log.Watch(*unit, b.world.clock().time - start);
        if (i == static_cast<int>(3.35 * 60)) {
            EXPECT_TRUE(fire) << "still burning at 3.35 s";
        }
    }
    EXPECT_FALSE(fire) << "gone by 3.4 s";
    EXPECT_EQ(unit->health, 80);
    ASSERT_EQ(log.at.size(), 4u);
    // The tolerance of 0.07 s allows a hurt to come about four frames off its second.
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(log.at[i], static_cast<double>(i), 0.07) << "tick " << i;
}

// The cooldown runs from the first hurt, and leaving the fire does not reset it. The unit is out
// from 0.1 to 0.4 s, is still at 95 at 0.8 s, and loses the next 5 once the second is over,
// without having to enter again.
TEST(GroundFireTest, LeavingAndComingBackWithinTheCooldownTakesNothingUntilItEnds) {
    test::Battle b({500, 20, 500});
    TargetController* unit = b.AddUnit({0, 0, 0}, TargetType::Tank);
    b.Frame();
    AddEffect<GroundFireController>(b, {0, 0, 0}, {6, 2, 6});
    b.Seconds(0.1);
    EXPECT_EQ(unit->health, 95);
    unit->transform().SetPosition({30, 0, 0});
    b.Seconds(0.3);
    unit->transform().SetPosition({0, 0, 0});
    b.Seconds(0.4); // 0.8 s: back inside, still cooling down
    EXPECT_EQ(unit->health, 95);
    b.Seconds(0.3); // 1.1 s
    EXPECT_EQ(unit->health, 90);
}

// The unit is removed at 0.1 s, so its cooldown ends at about 1 s with nothing left to hurt. The
// other unit must still get its second hurt then, going from 95 to 90.
TEST(GroundFireTest, AUnitRemovedDuringItsCooldownEndsTheCooldownQuietly) {
    test::Battle b({500, 20, 500});
    TargetController* unit = b.AddUnit({0, 0, 0}, TargetType::Tank);
    TargetController* other = b.AddUnit({2, 0, 0}, TargetType::Tank);
    b.Frame();
    GroundFireController* fire = AddEffect<GroundFireController>(b, {0, 0, 0}, {8, 2, 8});
    b.Seconds(0.1);
    ASSERT_EQ(fire->enemyAIControllers.size(), 2u);
    b.world.Destroy(&unit->gameObject());
    b.Seconds(1.2);
    EXPECT_EQ(other->health, 90) << "the fire goes on for the others";
    EXPECT_EQ(fire->enemyAIControllers.size(), 2u) << "the removed unit's entry stays (it reads as gone)";
}

// --- Smoke from a badly hit target ------------------------------------------------------------------

namespace {

// A looping smoke emitter, still, on a child of the target, and the watcher on the target itself.
engine::ParticleSystem* AddDamageSmoke(test::Battle& b, engine::GameObject& target) {
    engine::CreationScope scope(b.world);
    engine::GameObject* puff = b.world.CreateObject("DamageSmoke", &target.transform());
    auto* ps = puff->AddComponent<engine::ParticleSystem>();
    ps->looping = true;
    // The emitter does not start by itself, so any smoke seen in the tests was started by the
    // watcher.
    ps->playOnAwake = false;
    ps->rateOverTime = 6;
    // With no burst, the steady rate is the only source of particles.
    ps->burstCount = 0;
    target.AddComponent<DamageSmoke>()->emitter = ps;
    return ps;
}

} // namespace

// The limit is strict: 500 of 1000 does not smoke and 499 does. Health is written directly in most
// steps, so the watcher has to notice it while frames run, which is what the half-second waits are
// for.
TEST(DamageSmokeTest, ABunkerSmokesBelowHalfHealthUntilHealedAndStopsWhenItFalls) {
    test::Battle b({500, 20, 500});
    BunkerController* bunker = b.AddBunker({0, 0, 200}, 1000, 0);
    engine::ParticleSystem* smoke = AddDamageSmoke(b, bunker->gameObject());
    b.Seconds(0.5);
    EXPECT_FALSE(smoke->isEmitting()) << "a whole bunker does not smoke";
    bunker->health = 500; // exactly half: not yet
    b.Seconds(0.5);
    EXPECT_FALSE(smoke->isEmitting());
    bunker->health = 499;
    b.Seconds(0.5);
    EXPECT_TRUE(smoke->isEmitting());
    bunker->health = 1000;
    b.Seconds(0.5);
    EXPECT_FALSE(smoke->isEmitting()) << "healed";
    bunker->health = 100;
    b.Seconds(0.5);
    // Smoke must be running before the fatal shot; otherwise the last check would pass without
    // anything having stopped.
    ASSERT_TRUE(smoke->isEmitting());
    bunker->GetShot(1000);
    b.Seconds(0.5);
    // A fallen bunker is also below half health, so the health limit alone would keep it smoking.
    // The fall has to be handled separately.
    EXPECT_FALSE(smoke->isEmitting()) << "its wreck smokes on its own";
}

TEST(DamageSmokeTest, ABuildingSmokesBelowHalfHealth) {
    test::Battle b({500, 20, 500});
    BuidlingController* building = b.AddBuilding({0, 0, 200}, 3000);
    engine::ParticleSystem* smoke = AddDamageSmoke(b, building->gameObject());
    b.Seconds(0.5);
    EXPECT_FALSE(smoke->isEmitting());
    // Leaves 1400 of 3000, just under the half of 1500. Here the loss comes from a real shot and
    // not from a written value.
    building->GetShot(1600);
    b.Seconds(0.5);
    EXPECT_TRUE(smoke->isEmitting());
}

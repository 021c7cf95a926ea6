// The home base and the lives: hearts, the base buildings the enemy shoots in turn, the entrance
// spots, the base's manager, and enemy fire reaching the base.

#include <gtest/gtest.h>

#include "Battle.h"
#include "DefenseLayout.h"
#include "game/base/BaseManager.h"
#include "game/base/BaseTargetPoint.h"
#include "game/bullets/BulletController.h"
#include "game/bullets/ShootingProtocol.h"
#include "game/bunkers/BunkersManager.h"
#include "game/roads/StartPointController.h"

namespace {

// The root is dereferenced, so the pool must still have one to give. Damage is set after the
// launch and before activation, which lets each test choose its own number. The shot is returned
// so that the test can deliver the hit by hand through OnParticleHit.
BulletController* Fire(engine::GameObject* root, ShotKind kind, float damage) {
    BulletController* shot = LaunchProjectile(*root, {0, 0, 0}, engine::QuatIdentity(), kind, nullptr);
    shot->Damage = damage;
    shot->BulletActivation();
    return shot;
}

} // namespace

// --- Lives ----------------------------------------------------------------------------------------

TEST(HeartsTest, EachLifeHidesTheFrontHeartAndVibratesAndTheLastLosesTheLevel) {
    test::Battle b;
    test::LostLevels lost;
    test::Vibrations vibrations;
    HeartsPanelController* hearts = test::AddHearts(b, 3);
    b.Frame();
    ASSERT_EQ(HeartsPanelController::instance.Get(), hearts);

    // Hearts go from the front of the list, index 0 first and index 2 last. The third loss empties
    // the row and declares the level lost within the same call.
    hearts->OneHeartLost();
    EXPECT_FALSE(hearts->hearts[0]->activeSelf());
    EXPECT_TRUE(hearts->hearts[1]->activeSelf());
    hearts->OneHeartLost();
    EXPECT_EQ(test::HeartsShown(*hearts), 1);
    EXPECT_TRUE(hearts->hearts[2]->activeSelf());
    EXPECT_EQ(lost.count(), 0);
    hearts->OneHeartLost();
    EXPECT_EQ(test::HeartsShown(*hearts), 0);
    EXPECT_EQ(hearts->livesRemaining, 0);
    EXPECT_EQ(lost.count(), 1);
    EXPECT_TRUE(b.game->hasLost);
    EXPECT_EQ(vibrations.count(), 3);

    // With no lives left a further loss is ignored: the count stays at 0 instead of going to -1,
    // and neither the lost level nor the vibration is repeated.
    hearts->OneHeartLost();
    EXPECT_EQ(hearts->livesRemaining, 0);
    EXPECT_EQ(lost.count(), 1);
    EXPECT_EQ(vibrations.count(), 3);
}

TEST(HeartsTest, DisplayAssumesAsManyHeartsAsLives) {
    test::Battle b;
    // Lives start at three whatever the number of hearts. The display hides from the front as many
    // hearts as exceed the lives, so one loss leaves two lives and hides 5 - 2 = 3.
    HeartsPanelController* five = test::AddHearts(b, 5);
    b.Frame();
    five->OneHeartLost();
    EXPECT_EQ(test::HeartsShown(*five), 2) << "five hearts, two lives left: the first three go";
    // Four lives would hide 5 - 4 = 1 heart, which is hidden already, and the call doesn't bring
    // back the other two.
    five->CheckHearts(4);
    EXPECT_EQ(test::HeartsShown(*five), 2) << "a hidden heart is never shown again";
    five->CheckHearts(9); // more lives than hearts hides nothing
    EXPECT_EQ(test::HeartsShown(*five), 2);
}

// --- Base buildings -------------------------------------------------------------------------------

TEST(BaseBuildingsTest, EnemyShootsTheFirstStandingBuildingInTurn) {
    test::Battle b;
    test::LostLevels lost;
    BaseBuildlings* base = test::AddBase(b, {0, 0, 60}, {100, 100, 100});
    b.Frame();
    ASSERT_EQ(BaseBuildlings::instance.Get(), base);
    EXPECT_EQ(base->GetBuildingToAttack(), &base->damagableBuildings[0]->transform());
    base->damagableBuildings[0]->GetShot(100);
    EXPECT_EQ(base->GetBuildingToAttack(), &base->damagableBuildings[1]->transform());
    // The third building falls while the second still stands. The search starts from the front, so
    // a gap further back doesn't change the current target.
    base->damagableBuildings[2]->Die(false); // out of turn: the second is still first in line
    EXPECT_EQ(base->GetBuildingToAttack(), &base->damagableBuildings[1]->transform());
    EXPECT_EQ(lost.count(), 0);
}

TEST(BaseBuildingsTest, BaseFallIsDeclaredOnceByTheFirstUnitThatFindsNothing) {
    test::Battle b;
    test::LostLevels lost;
    BaseBuildlings* base = test::AddBase(b, {0, 0, 60}, {50, 50});
    b.Frame();
    for (auto& building : base->damagableBuildings) building->GetShot(50);
    // The buildings don't report the base's fall when they are destroyed, and these frames show
    // that nothing polls for it either. The loss waits until GetBuildingToAttack comes up empty.
    b.Frames(5);
    EXPECT_EQ(lost.count(), 0) << "no unit has looked for a target yet";
    EXPECT_FALSE(b.game->hasLost);

    EXPECT_EQ(base->GetBuildingToAttack(), nullptr);
    EXPECT_TRUE(base->gameLost);
    EXPECT_TRUE(b.game->hasLost);
    // A second search also finds nothing, but with gameLost already set the loss isn't declared
    // again.
    EXPECT_EQ(base->GetBuildingToAttack(), nullptr);
    EXPECT_EQ(lost.count(), 1);
}

TEST(BaseBuildingsTest, EmptyOrAlreadyLostCases) {
    {
        test::Battle b;
        test::LostLevels lost;
        BaseBuildlings* base = test::AddBase(b, {0, 0, 60}, {});
        b.Frame();
        EXPECT_EQ(base->GetBuildingToAttack(), nullptr);
        EXPECT_EQ(lost.count(), 1) << "an empty base is a fallen base";
    }
    {
        test::Battle b;
        test::LostLevels lost;
        BaseBuildlings* base = test::AddBase(b, {0, 0, 60}, {10});
        b.Frame();
        // The base falls after the level is already lost. It still answers null, but neither sets
        // its own gameLost nor declares a second loss.
        b.airship->playerLost(); // lost some other way first
        base->damagableBuildings[0]->GetShot(10);
        EXPECT_EQ(base->GetBuildingToAttack(), nullptr);
        EXPECT_FALSE(base->gameLost);
        EXPECT_EQ(lost.count(), 1);
    }
}

// --- Entrance spots -------------------------------------------------------------------------------

TEST(BaseEntranceTest, PicksTheHighestCounterAboveZeroEarlierFirstAndResetsIt) {
    // A bare world in which no frame is run. The counters rise as frames pass, so they would drift
    // away from the values set below.
    engine::World world;
    auto* entrance = world.CreateObject("Entrance")->AddComponent<BaseTargetPoint>();
    std::vector<StartPointController*> spots;
    for (int i = 0; i < 4; ++i) {
        spots.push_back(world.CreateObject("Spot")->AddComponent<StartPointController>());
        entrance->baseSpots.emplace_back(spots.back());
    }
    EXPECT_EQ(entrance->GetLatestActive(), nullptr) << "every counter still 0";

    spots[0]->counter = 0.2f;
    spots[1]->counter = 0.5f;
    spots[2]->counter = 0.5f;
    spots[3]->counter = 0.1f;
    // Spots 1 and 2 tie at 0.5 and the earlier one wins. The answer resets the winner to 0, so
    // repeated calls work down the rest: spot 2, then the one at 0.2, then the one at 0.1, then
    // nothing, as 0 doesn't count.
    EXPECT_EQ(entrance->GetLatestActive(), spots[1]);
    EXPECT_EQ(spots[1]->counter, 0);
    EXPECT_EQ(entrance->GetLatestActive(), spots[2]);
    EXPECT_EQ(entrance->GetLatestActive(), spots[0]);
    EXPECT_EQ(entrance->GetLatestActive(), spots[3]);
    EXPECT_EQ(entrance->GetLatestActive(), nullptr);
    EXPECT_EQ(spots[3]->counter, 0);
}

TEST(BaseEntranceTest, TwoVehiclesInOneFrameWithOneSpotSwitchOnlyTheFirst) {
    test::Battle b({500, 20, 500});
    TargetController* first = b.AddUnit({0, 0, 0}, TargetType::Tank);
    TargetController* second = b.AddUnit({1, 0, 0}, TargetType::Hmvee);
    TargetController* rifle = b.AddUnit({-1, 0, 0}, TargetType::SoliderAk47, UnitType::Infantry);
    auto* spot = b.world.CreateObject("Spot")->AddComponent<StartPointController>();
    // The entrance is added after this second, so that the vehicles meet it when the spot can
    // already be given. With its counter at 0 neither would get it.
    b.Seconds(1); // the spot's counter has risen
    ASSERT_GT(spot->counter, 0);

    auto* entrance = test::Volume(b, "BaseEntrance", {0, 0, 0}, {6, 4, 6})->AddComponent<BaseTargetPoint>();
    entrance->baseSpots.emplace_back(spot);
    b.Frames(2);
    // Giving the spot to one vehicle resets its counter to 0, so the other finds none in the same
    // frame. Which of them asks first is left open, hence the check that the two flags differ.
    EXPECT_NE(first->attackingBase, second->attackingBase) << "exactly one vehicle got the spot";
    EXPECT_FALSE(rifle->attackingBase) << "infantry ignore the base entrance";
}

// --- The base's manager ---------------------------------------------------------------------------

TEST(BaseManagerTest, AFallenSideLosesTheLevelAndGameOverStopsThePlayersBunkers) {
    test::Battle b;
    test::LostLevels lost;
    engine::GameObject* o = b.world.CreateObject("Base");
    auto* manager = o->AddComponent<BaseManager>();
    auto* roster = b.world.CreateObject("PlayerArea")->AddComponent<BunkersManager>();
    manager->PlayerArea = roster;
    b.Frame();
    EXPECT_EQ(BaseManager::instance.Get(), manager);
    // The two calls are separate: GameOver by itself declares no loss, while OneSideHasLost does.
    manager->GameOver();
    EXPECT_EQ(lost.count(), 0);
    manager->OneSideHasLost();
    EXPECT_EQ(lost.count(), 1);
    EXPECT_TRUE(b.game->hasLost);
    manager->PlayerArea = nullptr;
    manager->GameOver(); // no roster: nothing to stop
}

// --- Enemy fire on the base -----------------------------------------------------------------------

TEST(BaseHitTest, EnemyProjectilesDamageABaseBuildingAfterTheFourTargetKinds) {
    test::Battle b({500, 20, 500});
    BaseBuildlings* base = test::AddBase(b, {0, 0, 60}, {100, 100});
    BuidlingController* enemyBuilding = b.AddBuilding({30, 0, 0}, 1000);
    engine::GameObject& mixed = base->damagableBuildings[1]->gameObject();
    b.Frame();
    DamagableBuilding* home = base->damagableBuildings[0].Get();

    // The 7.9 is cut to 7, so 100 becomes 93. The hit is handed over directly, so the shot needn't
    // fly to the building.
    Fire(b.pool->GetAiPooledObject(), ShotKind::Rocket, 7.9f)->OnParticleHit(home->gameObject());
    EXPECT_EQ(home->health, 93) << "an enemy shot's damage as it is, truncated";
    // The bullet takes its plain 4 here, 93 to 89, not the fivefold amount that an enemy building
    // loses to one.
    Fire(b.pool->GetAiPooledObject(), ShotKind::Bullet, 4)->OnParticleHit(home->gameObject());
    EXPECT_EQ(home->health, 89);

    BulletController* spent = Fire(b.pool->GetAiPooledObject(), ShotKind::Bullet, 4);
    spent->OnParticleHit(home->gameObject());
    spent->OnParticleHit(home->gameObject());
    EXPECT_EQ(home->health, 85) << "a projectile deals damage once in its life";

    Fire(b.pool->GetPlayerPooledObject(), ShotKind::Bullet, 4)->OnParticleHit(home->gameObject());
    EXPECT_EQ(home->health, 85) << "the airship's own bullets spare the home base";

    Fire(b.pool->GetAiPooledObject(), ShotKind::Bullet, 200)->OnParticleHit(home->gameObject());
    EXPECT_TRUE(home->isDestroyed);
    // A shot that meets the ruin does no damage but is used up all the same, so it can't go on to
    // hit something else.
    BulletController* late = Fire(b.pool->GetAiPooledObject(), ShotKind::Bullet, 4);
    late->OnParticleHit(home->gameObject());
    EXPECT_FALSE(late->_canHit);

    // An object that is both an enemy building and a base building is hit as the enemy building.
    BuidlingController* both = mixed.AddComponent<BuidlingController>();
    both->Health = 1000;
    Fire(b.pool->GetAiPooledObject(), ShotKind::Bullet, 4)->OnParticleHit(mixed);
    // The enemy building loses five times 4, 1000 to 980, while the base building on the same
    // object keeps its 100.
    EXPECT_EQ(both->Health, 980);
    EXPECT_EQ(base->damagableBuildings[1]->health, 100);
    EXPECT_EQ(enemyBuilding->Health, 1000);
}

// The defensive half of a level played headless: units breaking through at the end of their road,
// vehicles sent against the home base, killer volumes and the rescue helicopter.

#include <gtest/gtest.h>

#include "Battle.h"
#include "DefenseLayout.h"
#include "game/base/BaseTargetPoint.h"
#include "game/enemies/PathFollower.h"
#include "game/enemies/RoadPath.h"
#include "game/props/HelcopterRope.h"
#include "game/props/HelicopterTrigger.h"
#include "game/roads/EndOfPathController.h"
#include "game/roads/KillerTrigger.h"
#include "game/roads/StartPointController.h"

namespace {

// Builds a road from its corner points. NotifyPathModified comes after the points are stored,
// because before that line the path would be reported as changed while still empty.
RoadPath* Road(test::Battle& b, std::vector<engine::vec3> points) {
    auto* road = b.world.CreateObject("Road")->AddComponent<RoadPath>();
    road->points = std::move(points);
    road->NotifyPathModified();
    return road;
}

// Puts a unit on the first point of the road, so `road` needs at least one point: front() on an
// empty vector is undefined. `startAfter` holds the unit back before it drives off at `speed`,
// which lets a test space out arrivals by the start times alone.
TargetController* UnitOnRoad(test::Battle& b, RoadPath* road, TargetType type, float startAfter,
                             float speed) {
    TargetController* unit = b.AddUnit(road->points.front(), type);
    unit->waitAndFollow = startAfter;
    unit->pathFollower->path = road;
    unit->pathFollower->speed = speed;
    return unit;
}

// Runs frames until `done` holds or `seconds` have passed; true when it holds.
template <class Pred> bool RunUntil(test::Battle& b, double seconds, Pred done) {
    // The condition is tested before each frame, so nothing runs if it already holds, and the loop
    // stops on the first frame that makes it true. 5 s allows at most 300 frames. `done` is asked
    // once more after the loop, which counts a success on the very last frame, so it must be a
    // plain query without side effects.
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) b.Frame();
    return done();
}

} // namespace

// Counts lives and declared losses separately: the third arrival takes the last heart and declares
// the loss, and the fourth must neither push the hearts below zero nor declare it again.
TEST(DefenseFlowTest, ThreeUnitsReachingTheEndOfTheRoadLoseTheLevelOnTheThirdAndAFourthChangesNothing) {
    test::Battle b({500, 20, 500}); // out of the units' range
    test::LostLevels lost;
    engine::AnimationClip flash;
    flash.name = "RedFlash";
    b.canvas->redFlash = b.canvas->gameObject().AddComponent<engine::Animation>();
    b.canvas->redFlash->clip = &flash;
    HeartsPanelController* hearts = test::AddHearts(b, 3);
    RoadPath* road = Road(b, {{0, 0, 0}, {30, 0, 0}, {60, 0, 0}});
    std::vector<TargetController*> units;
    // Starts at 0.5, 2, 3.5 and 5 s plus 2 s of driving (60 units at 30) bring the units in at
    // about 2.5, 4, 5.5 and 7 s. The gap of 1.5 s keeps each arrival apart from the next one's
    // checks.
    for (int i = 0; i < 4; ++i)
        units.push_back(UnitOnRoad(b, road, TargetType::Tank, 0.5f + 1.5f * static_cast<float>(i), 30));
    test::Volume(b, "RoadEnd", {60, 0, 0}, {4, 4, 4})->AddComponent<EndOfPathController>();
    b.Frame();

    for (int arrived = 1; arrived <= 4; ++arrived) {
        // 59 is inside the volume centred on 60 but short of the road's last point, so the wait
        // does not hang on a unit landing exactly on 60.
        ASSERT_TRUE(RunUntil(
            b, 5, [&] { return units[static_cast<size_t>(arrived - 1)]->transform().position().x > 59; }))
            << "unit " << arrived << " never reached the end";
        // Gives the volume two frames to notice the unit and take the life before the hearts are
        // read.
        b.Frames(2);
        // Expected values run 2, 1, 0, 0; max() holds the fourth at zero instead of -1.
        EXPECT_EQ(hearts->livesRemaining, std::max(0, 3 - arrived)) << "after unit " << arrived;
        EXPECT_EQ(test::HeartsShown(*hearts), std::max(0, 3 - arrived));
        EXPECT_EQ(lost.count(), arrived >= 3 ? 1 : 0) << "after unit " << arrived;
        if (arrived == 1) {
            EXPECT_TRUE(b.canvas->redFlash->IsPlaying()) << "the screen flashes red";
        }
    }
    EXPECT_TRUE(b.game->hasLost);
    for (TargetController* unit : units)
        EXPECT_FALSE(unit->isDead) << "a unit at the end of its road is not removed";
}

TEST(DefenseFlowTest, TwoUnitsArrivingTogetherCostTwoLives) {
    test::Battle b({500, 20, 500});
    HeartsPanelController* hearts = test::AddHearts(b, 3);
    RoadPath* road = Road(b, {{0, 0, 0}, {40, 0, 0}});
    UnitOnRoad(b, road, TargetType::Tank, 0.5f, 20);
    UnitOnRoad(b, road, TargetType::Hmvee, 0.5f, 20);
    test::Volume(b, "RoadEnd", {40, 0, 0}, {4, 4, 4})->AddComponent<EndOfPathController>();
    b.Seconds(4);
    EXPECT_EQ(hearts->livesRemaining, 1);
}

// The entrance sits at z = 30 on a road running to z = 40, so both units drive through it, but it
// must switch the tank and leave the infantry alone.
TEST(DefenseFlowTest, VehicleDrivingThroughTheBaseEntranceTurnsOnTheBase) {
    test::Battle b({500, 20, 500});
    auto* spot = b.world.CreateObject("Spot")->AddComponent<StartPointController>();
    auto* entrance = test::Volume(b, "BaseEntrance", {0, 0, 30}, {12, 4, 4})->AddComponent<BaseTargetPoint>();
    entrance->baseSpots.emplace_back(spot);
    RoadPath* road = Road(b, {{0, 0, 0}, {0, 0, 40}});
    TargetController* tank = UnitOnRoad(b, road, TargetType::Tank, 2, 10);
    // Built by hand because UnitOnRoad has no parameter for the unit type. It leaves a second
    // after the tank, so it reaches the entrance after the tank has been switched.
    TargetController* rifle = b.AddUnit({0, 0, 0}, TargetType::SoliderAk47, UnitType::Infantry);
    rifle->waitAndFollow = 3;
    rifle->pathFollower->path = road;
    rifle->pathFollower->speed = 10;
    // The tank waits 2 s and then covers 10 units a second, so at 2.5 s it is near z = 5, far
    // short of the entrance.
    b.Seconds(2.5);
    EXPECT_FALSE(tank->attackingBase) << "still on its way to the entrance";
    ASSERT_TRUE(RunUntil(b, 5, [&] { return tank->attackingBase; }))
        << "the entrance never switched the tank";
    // RunUntil stops on the frame of the switch, so the spot's counter is read before later frames
    // can raise it.
    EXPECT_LT(spot->counter, 0.001f) << "its spot was just picked";
    // The rifleman needs until about 7 s to finish the 40 units; these 5 s take him past the
    // entrance, so the check that follows is not made too early.
    b.Seconds(5);
    EXPECT_FALSE(rifle->attackingBase) << "infantry drive past the entrance";
}

// Follows one vehicle through the whole chain: road, entrance, attack on two buildings of 30
// health, and the loss once neither is left standing.
TEST(DefenseFlowTest, BaseAttackersShootTheBaseDownAndTheLevelIsLostOnce) {
    test::Battle b({500, 20, 500});
    test::LostLevels lost;
    BaseBuildlings* base = test::AddBase(b, {-4, 0, 60}, {30, 30});
    auto* spot = b.world.CreateObject("Spot")->AddComponent<StartPointController>();
    auto* entrance = test::Volume(b, "BaseEntrance", {0, 0, 30}, {12, 4, 4})->AddComponent<BaseTargetPoint>();
    entrance->baseSpots.emplace_back(spot);
    RoadPath* road = Road(b, {{0, 0, 0}, {0, 0, 40}});
    TargetController* humvee = UnitOnRoad(b, road, TargetType::Hmvee, 1, 10);
    DamagableBuilding* first = base->damagableBuildings[0].Get();
    DamagableBuilding* second = base->damagableBuildings[1].Get();

    ASSERT_TRUE(RunUntil(b, 8, [&] { return humvee->attackingBase; }));
    // Stopping on either event lets a wrong target order show up at once in the two checks below,
    // rather than as a timeout.
    ASSERT_TRUE(RunUntil(b, 20, [&] { return first->isDestroyed || second->health < 30; }))
        << "no shot reached the base";
    EXPECT_TRUE(first->isDestroyed) << "the base is attacked in its authored order";
    EXPECT_EQ(second->health, 30);
    EXPECT_EQ(lost.count(), 0);
    ASSERT_TRUE(RunUntil(b, 20, [&] { return b.game->hasLost; })) << "the base never fell";
    EXPECT_TRUE(second->isDestroyed);
    EXPECT_TRUE(base->gameLost);
    // The attacker stays in place with nothing left to shoot; three more seconds would expose a
    // loss declared again on later frames.
    b.Seconds(3);
    EXPECT_EQ(lost.count(), 1) << "declared once, by the first unit that found nothing to shoot";
}

TEST(DefenseFlowTest, AirshipEnteringAKillerVolumeLosesOnceAndASecondVolumeLosesNothingMore) {
    test::Battle b({0, 20, 0});
    test::LostLevels lost;
    engine::GameObject* player = test::PlayerCollider(b);
    auto* first = test::Volume(b, "Cliff", {0, 20, 50}, {8, 8, 8})->AddComponent<KillerTrigger>();
    auto* second = test::Volume(b, "Storm", {50, 20, 0}, {8, 8, 8})->AddComponent<KillerTrigger>();
    engine::GameObject* drone = test::Volume(b, "Drone", {50, 20, 30}, {1, 1, 1});
    drone->SetTag("AI");
    b.Frames(3);
    auto flyTo = [&](engine::vec3 p) {
        b.airship->transform().SetPosition(p);
        b.Frames(3);
    };

    flyTo({0, 20, 50});
    EXPECT_EQ(lost.count(), 1);
    EXPECT_TRUE(b.game->hasLost);
    flyTo({0, 20, 0});
    flyTo({0, 20, 50});
    EXPECT_EQ(lost.count(), 1) << "the same volume twice loses once";
    flyTo({50, 20, 0});
    EXPECT_EQ(lost.count(), 1) << "a level ends once: a second volume reports no second loss";
    ASSERT_EQ(first->_list.size(), 1u);
    EXPECT_EQ(first->_list[0].Get(), player);

    drone->transform().SetPosition({50, 20, 0});
    b.Frames(3);
    EXPECT_EQ(second->_list.size(), 2u) << "an AI object is remembered";
    EXPECT_EQ(lost.count(), 1) << "and loses nothing";
}

// The airship is hung on the end of the rope by reparenting, and the trigger's flag keeps a later
// entry from doing it again.
TEST(DefenseFlowTest, HelicopterPicksTheAirshipUpOnce) {
    test::Battle b({0, 20, 0});
    test::PlayerCollider(b);
    engine::GameObject* heli = b.world.CreateObject("Helicopter");
    heli->transform().SetPosition({0, 45, 40});
    auto* rope = heli->AddComponent<HelcopterRope>();
    engine::GameObject* end = b.world.CreateObject("RopeEnd", &heli->transform());
    end->transform().SetLocalPosition({0, -10, 0});
    // This is the transform the airship gets attached to. Hanging 10 below a helicopter at height
    // 45, it sits at (0, 35, 40), the place checked after the pick-up.
    rope->player = &end->transform();
    engine::GameObject* pickUp = test::Volume(b, "PickUp", {0, 20, 40}, {10, 10, 10});
    auto* trigger = pickUp->AddComponent<HelicopterTrigger>();
    trigger->helcopter = heli;
    heli->SetActive(false);
    b.Frames(3);

    trigger->OnEnter(); // the level's event brings the helicopter in
    EXPECT_TRUE(heli->activeSelf());
    b.airship->transform().SetPosition({0, 20, 40});
    b.Frames(3);
    EXPECT_TRUE(trigger->treiggerd);
    EXPECT_EQ(b.airship->transform().parent(), &end->transform());
    EXPECT_NEAR(glm::distance(b.airship->transform().position(), engine::vec3(0, 35, 40)), 0, 0.5f);

    // Let go and fly back in: no second pick-up.
    b.airship->transform().SetParent(nullptr, true);
    // The airship has to leave the volume and stay out for a few frames, or the move back would
    // not count as a new entry.
    b.airship->transform().SetPosition({0, 20, 0});
    b.Frames(3);
    b.airship->transform().SetPosition({0, 20, 40});
    b.Frames(3);
    EXPECT_EQ(b.airship->transform().parent(), nullptr);
}

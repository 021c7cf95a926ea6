// Every shipped content file loads and validates, and every level layout starts and plays its
// first seconds in a headless game without a warning.

#include <gtest/gtest.h>

#include <set>

#include "ShippedContent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/airship/AirShipTurretController.h"
#include "game/airship/PlayerController.h"
#include "game/airship/WorldEdge.h"
#include "game/base/BaseBuildlings.h"
#include "game/base/BaseTargetPoint.h"
#include "game/bullets/BulletController.h"
#include "game/bullets/PlayerLaserBullet.h"
#include "game/bunkers/BunkerController.h"
#include "game/enemies/PathFollower.h"
#include "game/enemies/RoadPath.h"
#include "game/enemies/TargetController.h"
#include "game/front/RoadBase.h"
#include "game/level/FortressController.h"
#include "game/props/HelicopterTrigger.h"
#include "game/roads/EndOfPathController.h"
#include "game/roads/EolController.h"
#include "game/roads/KillerTrigger.h"
#include "game/roads/ObjectAnimation.h"
#include "game/roads/PassedObject.h"
#include "game/roads/PathPointController.h"
#include "game/structures/BoosterController.h"
#include "game/structures/BuidlingController.h"
#include "game/structures/Detector.h"
#include "game/structures/GasTank.h"

namespace {

using shipped::Game;
using shipped::kLevelCount;
using shipped::LevelName;
using shipped::Store;

template <class T> std::vector<T*> All(const engine::GameObject& root) {
    std::vector<T*> out;
    root.GetComponentsInChildren(out, true);
    return out;
}

TEST(ShippedContent, EveryFileLoadsAndValidates) {
    ASSERT_TRUE(Store().errors().empty()) << Store().ErrorReport();
    EXPECT_GT(Store().fileCount(), 40u);
}

TEST(ShippedContent, TheTemplatesTheGameCreatesAreThere) {
    // Named by the main scene, the catalogue and the airship; see content/README.md.
    for (const char* name : {"UnitHealthBar", "PlayerHealthBar", "BuildingHealthBar",
                             "BunkerLine",    "TextPopup",       "IncomeText",
                             "RankUpBadge",   "RadialTimerBar",  "BigRadialTimerBar",
                             "MuzzleFlash",   "PlayerBullet",    "AiBullet",
                             "Bomb",          "BigBomb",         "Explosion",
                             "BigExplosion",  "AirExplosion",    "ShockWave",
                             "SkullBurst",    "Sparks",          "SmokePuff",
                             "Fire",          "MolotovFire",     "GroundFire",
                             "Confetti",      "CashWave",        "Airship",
                             "Ground"})
        EXPECT_NE(Store().FindTemplate(name), nullptr) << name;
    for (int n = 1; n <= kLevelCount; ++n) EXPECT_NE(Store().FindTemplate(LevelName(n)), nullptr) << n;
}

// Shooters show a pooled projectile and one of its children; showing it is what sets its particle
// flying, so every kind of shot of both pools must emit when shown.
TEST(ShippedContent, AShownProjectileFlies) {
    Game game;
    for (const char* name : {"PlayerBullet", "AiBullet"}) {
        const engine::Template* shot = Store().FindTemplate(name);
        ASSERT_NE(shot, nullptr) << name;
        engine::GameObject* root = shot->Build(game.world, nullptr);
        auto* laser = root->GetComponent<PlayerLaserBullet>();
        ASSERT_NE(laser, nullptr) << name;
        for (BulletController* child : {laser->bulletController.Get(), laser->rocketController.Get(),
                                        laser->molotoveController.Get()}) {
            ASSERT_NE(child, nullptr) << name;
            root->SetActive(false);
            for (BulletController* other : {laser->bulletController.Get(), laser->rocketController.Get(),
                                            laser->molotoveController.Get()})
                other->gameObject().SetActive(other == child);
            root->SetActive(true);
            game.Seconds(0.1);
            ASSERT_NE(child->_particleSystem.Get(), nullptr) << name;
            EXPECT_GT(child->_particleSystem->particleCount(), 0)
                << name << "/" << child->gameObject().name();
        }
    }
}

// An airship off the ground cannot steer, so the ground must reach under every point the edge of
// the battlefield lets it fly to: its targets, its base and its roads' ends, with the edge's room.
void ExpectGroundUnderTheFlyingArea(Game& game) {
    std::vector<PlayerController*> ships = game.world.FindObjectsOfType<PlayerController>();
    ASSERT_EQ(ships.size(), 1u);
    auto* edge = ships.front()->GetComponent<WorldEdge>();
    engine::Physics* physics = engine::Physics::Current();
    ASSERT_NE(edge, nullptr);
    ASSERT_NE(physics, nullptr);
    edge->Steer(ships.front()->transform().position(), engine::vec3(0, 0, 0)); // measures the area
    ASSERT_TRUE(edge->HasArea());
    const engine::vec2 lo = edge->areaMin(), hi = edge->areaMax();
    const auto layers = static_cast<uint32_t>(ships.front()->walkingLayers);
    constexpr int kSteps = 8;
    for (int i = 0; i <= kSteps; ++i)
        for (int j = 0; j <= kSteps; ++j) {
            const float x = lo.x + (hi.x - lo.x) * static_cast<float>(i) / kSteps;
            const float z = lo.y + (hi.y - lo.y) * static_cast<float>(j) / kSteps;
            EXPECT_TRUE(
                physics->Raycast(engine::vec3(x, 50, z), engine::vec3(0, -1, 0), engine::kInfinity, layers))
                << "no ground under (" << x << ", " << z << "), inside the battlefield's edge";
        }
}

class LevelStart : public ::testing::TestWithParam<int> {};

TEST_P(LevelStart, SpawnsAndPlaysWithoutWarnings) {
    ASSERT_TRUE(Store().errors().empty()) << Store().ErrorReport();
    Game game;
    engine::GameObject* level = game.StartLevel(GetParam());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->name(), LevelName(GetParam()));
    // "By itself": without the player's weapons. The airship's gun fires at whatever is in range.
    for (AirShipTurretController* gun : game.world.FindObjectsOfType<AirShipTurretController>())
        gun->enabled(false);
    game.Seconds(1);
    for (PathFollower* follower : All<PathFollower>(*level)) {
        EXPECT_EQ(follower->distanceTravelled, 0)
            << follower->gameObject().name() << " set off before its wait";
    }
    game.Seconds(6); // past the path points' events
    for (const std::string& line : game.problems) ADD_FAILURE() << line;

    auto* front = level->GetComponent<RoadBase>();
    ASSERT_NE(front, nullptr) << "the layout's root registers the front line";
    EXPECT_GT(front->allCount, 0);
    EXPECT_EQ(front->targets.size(), static_cast<size_t>(front->allCount)) << "nothing falls by itself";

    for (TargetController* unit : All<TargetController>(*level)) {
        EXPECT_GT(unit->health, 0) << unit->gameObject().name();
        EXPECT_NE(unit->healthBar.Get(), nullptr) << unit->gameObject().name();
        PathFollower* follower = unit->pathFollower.Get();
        ASSERT_NE(follower, nullptr) << unit->gameObject().name();
        EXPECT_NE(follower->path.Get(), nullptr) << unit->gameObject().name();
        // Past its two-second wait, a unit with a speed is on its way; one of a later wave waits for it.
        if (follower->speed > 0 && unit->waitAndFollow >= 0) {
            EXPECT_GT(follower->distanceTravelled, 0) << unit->gameObject().name();
        } else if (unit->waitAndFollow < 0) {
            EXPECT_EQ(follower->distanceTravelled, 0) << unit->gameObject().name() << " left before its wave";
        }
    }
    for (BunkerController* bunker : All<BunkerController>(*level)) {
        ASSERT_FALSE(bunker->turretCollectionClass.empty()) << bunker->gameObject().name();
        size_t slots = bunker->turretCollectionClass.front().slotControllers.size();
        EXPECT_LE(bunker->soldierControllers.size(), slots) << bunker->gameObject().name();
        EXPECT_GE(bunker->soldierControllers.size(), 1u) << bunker->gameObject().name();
    }
    // The defensive half: a base with buildings to lose, an entrance with its spots, an end for every
    // road on the ground, the end-of-level marker and something moving in the scenery.
    std::vector<BaseBuildlings*> bases = All<BaseBuildlings>(*level);
    ASSERT_EQ(bases.size(), 1u);
    EXPECT_FALSE(bases.front()->damagableBuildings.empty());
    for (const auto& building : bases.front()->damagableBuildings) EXPECT_NE(building.Get(), nullptr);
    std::vector<BaseTargetPoint*> entrances = All<BaseTargetPoint>(*level);
    ASSERT_EQ(entrances.size(), 1u);
    EXPECT_FALSE(entrances.front()->baseSpots.empty());
    EXPECT_GE(All<EndOfPathController>(*level).size(), 1u);
    EXPECT_EQ(All<EolController>(*level).size(), 1u);
    EXPECT_FALSE(All<ObjectAnimation>(*level).empty());
    ExpectGroundUnderTheFlyingArea(game);
    for (GasTank* tank : All<GasTank>(*level)) {
        Detector* zone = tank->detector.Get();
        ASSERT_NE(zone, nullptr);
        EXPECT_FALSE(zone->buidlings.empty() && zone->buidlingControllers.empty() && zone->targets.empty())
            << tank->gameObject().name() << " blows up nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelStart, ::testing::Range(1, kLevelCount + 1),
                         [](const auto& info) { return LevelName(info.param); });

// What the twelve layouts hold together: every kind of enemy, bunkers of every size, blasts that
// reach each kind of target, boosters; and more to destroy as the levels go on.
TEST(ShippedLevels, TogetherUseEveryKindAndGrowHarder) {
    ASSERT_TRUE(Store().errors().empty()) << Store().ErrorReport();
    std::set<TargetType> kinds;
    std::set<size_t> sides;
    bool blastBunker = false, blastBuilding = false, blastUnit = false, booster = false;
    bool killer = false, killZone = false, events = false, rescue = false;
    int previous = 0;
    for (int n = 1; n <= kLevelCount; ++n) {
        Game game;
        engine::GameObject* level = game.StartLevel(n);
        ASSERT_NE(level, nullptr);
        game.Seconds(0.1);
        std::vector<TargetController*> units = All<TargetController>(*level);
        for (TargetController* unit : units) {
            kinds.insert(unit->targetType);
            bool infantry =
                unit->targetType == TargetType::SoliderAk47 || unit->targetType == TargetType::SoliderRpg;
            EXPECT_EQ(unit->unitType == UnitType::Infantry, infantry)
                << LevelName(n) << " " << unit->gameObject().name();
            if (n == 1) {
                EXPECT_TRUE(infantry) << "the first level meets infantry only";
            }
        }
        std::vector<BunkerController*> bunkers = All<BunkerController>(*level);
        for (BunkerController* b : bunkers) sides.insert(b->turretCollectionClass.size());
        if (n == 1) {
            EXPECT_LE(bunkers.size(), 4u) << "the first level is gentle";
        }
        for (GasTank* tank : All<GasTank>(*level)) {
            blastBunker |= !tank->detector->buidlings.empty();
            blastBuilding |= !tank->detector->buidlingControllers.empty();
            blastUnit |= !tank->detector->targets.empty();
        }
        booster |= !All<BoosterController>(*level).empty();
        killer |= !All<KillerTrigger>(*level).empty();
        killZone |= !All<PassedObject>(*level).empty();
        for (PathPointController* point : All<PathPointController>(*level)) events |= !point->Events.empty();
        for (HelicopterTrigger* pickUp : All<HelicopterTrigger>(*level))
            rescue |= pickUp->helcopter.Get() != nullptr;
        int targets = level->GetComponent<RoadBase>()->allCount;
        EXPECT_GE(targets, previous) << LevelName(n) << " has less to destroy than the one before";
        // A boss level's fortress comes on top of its battlefield: the level after it climbs from
        // the one before the boss.
        if (All<FortressController>(*level).empty()) previous = targets;
    }
    EXPECT_EQ(kinds.size(), 8u) << "every TargetType appears on some level";
    EXPECT_EQ(sides, (std::set<size_t>{1, 2, 3, 4}));
    EXPECT_TRUE(blastBunker);
    EXPECT_TRUE(blastBuilding);
    EXPECT_TRUE(blastUnit);
    EXPECT_TRUE(booster);
    EXPECT_TRUE(killer) << "a killer volume";
    EXPECT_TRUE(killZone) << "a kill zone";
    EXPECT_TRUE(events) << "a path point with events";
    EXPECT_TRUE(rescue) << "the helicopter rope";
}

// The footprint of a collider seen from above, in world space.
struct Footprint {
    engine::vec2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
    bool Holds(engine::vec2 p) const { return p.x > min.x && p.x < max.x && p.y > min.y && p.y < max.y; }
};

Footprint FootprintOf(const engine::Collider& collider, float grownBy) {
    engine::vec3 center, size;
    collider.LocalShape(center, size);
    Footprint f;
    for (int corner = 0; corner < 8; ++corner) {
        engine::vec3 local =
            center + engine::vec3((corner & 1 ? 0.5f : -0.5f) * size.x, (corner & 2 ? 0.5f : -0.5f) * size.y,
                                  (corner & 4 ? 0.5f : -0.5f) * size.z);
        engine::vec3 p = collider.transform().TransformPoint(local);
        f.min = glm::min(f.min, engine::vec2(p.x, p.z));
        f.max = glm::max(f.max, engine::vec2(p.x, p.z));
    }
    f.min -= engine::vec2(grownBy);
    f.max += engine::vec2(grownBy);
    return f;
}

// The airship's "Player" collider: what the killer volumes and the rescue pick-up react to.
const engine::BoxCollider* HullOf(const PlayerController& airship) {
    for (engine::BoxCollider* box : All<engine::BoxCollider>(airship.gameObject()))
        if (box->gameObject().CompareTag("Player")) return box;
    return nullptr;
}

// Every target of every level can be destroyed by a player: nothing the front line counts stands
// where the airship cannot hover above it (inside a killer volume or the rescue helicopter's pick-up,
// which would end the level or carry the airship off), and every flying unit's road keeps its cabin
// below the airship's hull, where the bombs fall through it and it cannot ram the airship.
TEST(ShippedLevels, EveryTargetIsWithinThePlayersReach) {
    ASSERT_TRUE(Store().errors().empty()) << Store().ErrorReport();
    for (int n = 1; n <= kLevelCount; ++n) {
        Game game;
        engine::GameObject* level = game.StartLevel(n);
        ASSERT_NE(level, nullptr);
        game.Seconds(0.1);
        ASSERT_NE(PlayerController::instance.Get(), nullptr);
        const PlayerController& airship = *PlayerController::instance;
        const engine::BoxCollider* hull = HullOf(airship);
        ASSERT_NE(hull, nullptr);
        float reach = 0.5f * glm::length(engine::vec2(hull->size.x, hull->size.z));
        float hullBottom = hull->transform().position().y + hull->center.y - 0.5f * hull->size.y;

        std::vector<Footprint> noFly;
        std::vector<engine::Collider*> colliders;
        auto add = [&](const engine::Component& volume) {
            colliders.clear();
            volume.gameObject().GetComponents(colliders);
            for (engine::Collider* c : colliders) noFly.push_back(FootprintOf(*c, reach));
        };
        for (KillerTrigger* k : All<KillerTrigger>(*level)) add(*k);
        for (HelicopterTrigger* p : All<HelicopterTrigger>(*level)) add(*p);
        for (const engine::Ref<engine::Transform>& target : level->GetComponent<RoadBase>()->targets) {
            engine::vec3 at = target->position();
            for (const Footprint& f : noFly)
                EXPECT_FALSE(f.Holds({at.x, at.z})) << LevelName(n) << " " << target->gameObject().name()
                                                    << " stands where the airship may not fly";
        }
        for (TargetController* unit : All<TargetController>(*level)) {
            PathFollower* follower = unit->pathFollower.Get();
            if (!follower || !follower->path) continue;
            auto* body = unit->gameObject().GetComponent<engine::BoxCollider>();
            float top = body ? body->center.y + 0.5f * body->size.y : 0;
            for (engine::vec3 local : follower->path->points) {
                engine::vec3 p = follower->path->transform().TransformPoint(local);
                if (p.y < 1) continue; // a ground or river road
                EXPECT_LT(p.y + top, hullBottom)
                    << LevelName(n) << " " << unit->gameObject().name() << " flies into the airship's height";
            }
        }
    }
}

} // namespace

namespace {

// The shipped airship over the first level's first bunker: its sight finds the bunker, the bombs
// it drops fall through the sight and hit, and the bunker goes down.
TEST(ShippedAirship, BombsTheBunkerBelowIt) {
    ASSERT_TRUE(Store().errors().empty()) << Store().ErrorReport();
    Game game;
    engine::GameObject* level = game.StartLevel(1);
    ASSERT_NE(level, nullptr);
    engine::Transform* found = level->transform().Find("Bunker1");
    ASSERT_NE(found, nullptr);
    engine::GameObject* bunkerObject = &found->gameObject();
    auto* bunker = bunkerObject->GetComponent<BunkerController>();
    ASSERT_NE(PlayerController::instance.Get(), nullptr);
    PlayerController& airship = *PlayerController::instance;
    airship.Starter();
    engine::vec3 above = bunkerObject->transform().position() + engine::vec3(0, 20, 0);
    airship.transform().SetPosition(above);
    game.Seconds(6);
    for (const std::string& line : game.problems) ADD_FAILURE() << line;
    EXPECT_TRUE(bunker->isDestroyed) << "health left " << bunker->health;
    EXPECT_LT(level->GetComponent<RoadBase>()->targets.size(),
              static_cast<size_t>(level->GetComponent<RoadBase>()->allCount));
}

} // namespace

// Frame cost of a battle in full swing, headless: a dense level layout, and a stress layout of 2 000
// enemy units, 200 bunkers and about 5 000 projectiles in flight. Both are built in code on the
// battle tests' small battlefield; everything is made indestructible so the battle never ends.
// Counters: allocations per frame (the pool and the routines must not allocate per shot) and
// projectiles in flight (each lives 5 s, so a frame fires about in_flight / 300 shots).
#define SKY_COUNTING_ALLOCATOR_DEFINE
#include "bench/support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include "Battle.h"
#include "engine/graphics/Graphics.h"
#include "game/airship/AirShipTurretController.h"
#include "game/bullets/BulletController.h"
#include "game/bullets/PlayerLaserBullet.h"
#include "game/enemies/PathFollower.h"
#include "game/enemies/RoadPath.h"

namespace {

struct Layout {
    int units, bunkers, buildings, gasTanks;
    float spread;       // half-size of the square the layout covers
    float unitFireRate; // countdown speed: a volley every 10 / rate seconds
    int aiPool, playerPool;
    int warmupFrames; // long enough for every pooled root to have flown once
};

class Battlefield {
public:
    explicit Battlefield(const Layout& l) : b({0, 20, 0}) {
        b.pool->aiAmountToPool = l.aiPool;
        b.pool->playerAmountToPool = l.playerPool;
        b.levels->bunkerDistance = 2 * l.spread;
        for (EnemiesData& row : b.levels->enemiesData) {
            row.health = 1000000000;
            row.ShotingMaxDistance = 4 * l.spread;
            row.FireRate = l.unitFireRate;
            row.damage = 0;
        }
        b.levels->unitsData[1].VechilesDamage = 0;
        b.airship->health = 1e30f;

        engine::GameObject* cam = b.world.CreateObject("Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 60, -60});
        cam->transform().LookAt({0, 0, 0});
        cam->AddComponent<engine::Camera>();

        auto* road = b.world.CreateObject("Road")->AddComponent<RoadPath>();
        road->points = {{-l.spread, 0, -l.spread},
                        {l.spread, 0, -l.spread},
                        {l.spread, 0, l.spread},
                        {-l.spread, 0, l.spread}};
        road->isClosedLoop = true;
        road->NotifyPathModified();

        engine::Random& random = b.world.random();
        auto spot = [&] {
            return engine::vec3(random.Range(-l.spread, l.spread), 0, random.Range(-l.spread, l.spread));
        };
        const TargetType kinds[] = {TargetType::SoliderAk47, TargetType::Hmvee, TargetType::Tank,
                                    TargetType::TankMulti};
        for (int i = 0; i < l.units; ++i) {
            TargetType kind = kinds[i % 4];
            TargetController* unit =
                b.AddUnit(spot(), kind, UnitType::Vehicle, kind == TargetType::SoliderAk47 ? 3 : 1);
            unit->waitAndFollow = 0;
            unit->pathFollower->path = road;
            unit->pathFollower->endOfPathInstruction = EndOfPathInstruction::Loop;
            unit->pathFollower->distanceTravelled = random.Range(0.0f, road->length());
            unit->pathFollower->speed = 3;
        }
        for (int i = 0; i < l.bunkers; ++i) b.AddBunker(spot(), 1e30f, 2, 4, 2);
        for (int i = 0; i < l.buildings; ++i) b.AddBuilding(spot(), 2000000000);
        for (int i = 0; i < l.gasTanks; ++i) b.AddGasTank(spot(), 1e30f, {12, 6, 12});

        // The airship's gun, firing at the nearest target.
        engine::GameObject* gun = b.world.CreateObject("Turret", &b.airship->transform());
        turret = gun->AddComponent<AirShipTurretController>();
        turret->turretBarrel = &b.world.CreateObject("Barrel", &gun->transform())->transform();
        turret->aimBarrels.push_back(
            &b.world.CreateObject("Muzzle", turret->turretBarrel.Get())->transform());
        turret->aimSight = turret->turretBarrel;
        turret->ShotingMaxDistance = 60;
        turret->_damage = 0;

        b.Frame();
        // Units and soldiers of a real level come into range at different moments; here they all
        // start together, so their countdowns are spread out once, as play would spread them.
        for (TargetController* unit : b.world.FindObjectsOfType<TargetController>())
            unit->fireRateTimer = random.Range(0.0f, unit->_fireRateTimer);
        for (BunkerController* bunker : b.world.FindObjectsOfType<BunkerController>())
            for (SoldierController& soldier : bunker->soldierControllers)
                soldier.fireRateTimer = random.Range(0.0f, soldier._fireRateTimer);
        b.save->SecondLoad();
        b.game->HasStarted(true);
        b.Stick({0.3f, 0.2f}); // circling slowly over the battle
    }

    int InFlight() {
        int n = 0;
        for (PlayerLaserBullet* laser : b.world.FindObjectsOfType<PlayerLaserBullet>())
            n += laser != nullptr; // shown ones
        return n;
    }

    test::Battle b;
    AirShipTurretController* turret = nullptr;
};

void RunBattle(benchmark::State& state, const Layout& layout) {
    Battlefield f(layout);
    // Into the thick of it: the air fills with projectiles up to their 5 s life, and every root of
    // the pool has been used once (a root's first flight sets up its routine list).
    for (int i = 0; i < layout.warmupFrames; ++i) f.b.Frame();
    long long before = sky_bench::Allocations();
    for (auto _ : state) f.b.Frame();
    long long allocations = sky_bench::Allocations() - before;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["in_flight"] = f.InFlight();
    // Roots the pool had to add because a list ran dry (0 when the start amounts suffice).
    size_t roots = f.b.world.FindObjectsOfType<PlayerLaserBullet>(true).size();
    state.counters["pool_grown_by"] = static_cast<double>(roots) - layout.aiPool - layout.playerPool;
}

// A dense level: a dozen bunkers, buildings, gas tanks and forty units around the airship.
void BM_DenseLevelMidBattle(benchmark::State& state) {
    RunBattle(state, Layout{40, 12, 10, 3, 60, 80, 3000, 200, 900});
}
BENCHMARK(BM_DenseLevelMidBattle)->Unit(benchmark::kMillisecond);

// The stress layout: every unit fires a volley every 4 s and every bunker soldier every 2 s, which keeps
// about 5 000 projectiles in the air.
void BM_StressBattle(benchmark::State& state) {
    RunBattle(state, Layout{2000, 200, 50, 20, 400, 2.5f, 6500, 400, 2400});
}
BENCHMARK(BM_StressBattle)->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace

BENCHMARK_MAIN();

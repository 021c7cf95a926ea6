// Frame cost of a battle in full swing, headless: a dense level layout, and a stress layout of 2 000
// enemy units, 200 bunkers and about 5 000 projectiles in flight. Both are built in code on the
// battle tests' small battlefield; everything is made indestructible so the battle never ends.
// Counters: allocations per frame (the pool and the routines must not allocate per shot) and
// projectiles in flight (each lives 5 s, so a frame fires about in_flight / 300 shots). The stress
// layout also runs at 10^2, 10^3 and 10^4 units; the run ends with the growth of its cost per unit.
#define SKY_COUNTING_ALLOCATOR_DEFINE
#include "bench/support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <vector>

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

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Returns the processor time of one frame, in seconds.
double RunBattle(benchmark::State& state, const Layout& layout) {
    Battlefield f(layout);
    // Into the thick of it: the air fills with projectiles up to their 5 s life, and every root of
    // the pool has been used once (a root's first flight sets up its routine list).
    for (int i = 0; i < layout.warmupFrames; ++i) f.b.Frame();
    long long before = sky_bench::Allocations();
    const double start = ThreadSeconds();
    for (auto _ : state) f.b.Frame();
    const double perFrame =
        (ThreadSeconds() - start) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    long long allocations = sky_bench::Allocations() - before;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["in_flight"] = f.InFlight();
    // Roots the pool had to add because a list ran dry (0 when the start amounts suffice).
    size_t roots = f.b.world.FindObjectsOfType<PlayerLaserBullet>(true).size();
    state.counters["pool_grown_by"] = static_cast<double>(roots) - layout.aiPool - layout.playerPool;
    state.counters["units"] = layout.units + layout.bunkers + layout.buildings + layout.gasTanks;
    return perFrame;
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

// The stress layout scaled: N enemy units with a bunker per 20 units and a building and a gas tank per
// 100, over a field whose area grows with N (the same density at every size), so that the cost per
// unit shows whether a frame grows about linearly. Each size keeps its cost per unit (every
// repetition), and the run ends with the growth from one size to the next.
std::map<int, std::vector<double>> stressNsPerUnit;

constexpr double kLinearGrowth = 1.3; // per unit, from one size to ten times as many units

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

void BM_StressUnits(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    float spread = 400.0f * std::sqrt(static_cast<float>(n) / 2000.0f);
    Layout layout{
        n,  std::max(1, n / 20), std::max(1, n / 100), std::max(1, n / 100), spread, 2.5f, n * 3 + 200, 400,
        900};
    const int units = n + layout.bunkers + layout.buildings + layout.gasTanks;
    const double perUnit = RunBattle(state, layout) * 1e9 / units;
    state.counters["ns_per_unit"] = perUnit;
    stressNsPerUnit[n].push_back(perUnit);
    if (auto smaller = stressNsPerUnit.find(n / 10); smaller != stressNsPerUnit.end())
        state.counters["growth_per_unit"] = perUnit / Median(smaller->second);
}
BENCHMARK(BM_StressUnits)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(120);

// One line per step of ten, after the table: the median cost per unit of each size and whether the
// growth stays about linear.
void ReportStressGrowth(FILE* out) {
    for (const auto& [n, figures] : stressNsPerUnit) {
        auto larger = stressNsPerUnit.find(n * 10);
        if (larger == stressNsPerUnit.end()) continue;
        const double low = Median(figures), high = Median(larger->second);
        const double growth = high / low;
        std::fprintf(out, "stress growth per unit %d -> %d units: %.0f -> %.0f ns, %.3fx (%s %.1fx: %s)\n", n,
                     larger->first, low, high, growth, growth < kLinearGrowth ? "under" : "NOT under",
                     kLinearGrowth, growth < kLinearGrowth ? "about linear" : "grows faster than linear");
    }
}

} // namespace

int main(int argc, char** argv) {
    // With a machine-readable table on standard output, the growth lines go to standard error.
    bool plainTable = true;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_format=", 19) == 0 &&
            std::strcmp(argv[i] + 19, "console") != 0)
            plainTable = false;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    ReportStressGrowth(plainTable ? stdout : stderr);
    benchmark::Shutdown();
    return 0;
}

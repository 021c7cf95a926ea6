// The battlefield workload: N units driving closed roads, each carrying a box trigger, among N/10
// bunker triggers; every unit is its own component with an OnUpdate, and every overlap start
// arrives through the engine's own trigger events. Built exactly as the shared workload description
// lays it out (seed, draws, frame window), so the counts can be checked against its table.
//
// Reported per N: frame_us (mean wall time a frame over the timed window - the 600 measured frames
// of every run: updates, transforms, physics steps, trigger events), frame_p50_us, frame_p95_us and
// frame_p99_us (percentiles of the single frames of every run: the frames that step physics cost
// more than the mean shows), frame_us_min and frame_us_max (the fastest and slowest run's mean, to
// show the spread), ns_per_unit (from the mean: growth is judged on it), peak_rss_mib (the process's
// peak resident memory so far: run one size alone, --benchmark_filter=BM_Battlefield/100000, for that
// size's own) and bytes_per_unit (that peak over N),
// trig_ev_per_s, the event and shot counts, and `matches` (1 when shots are exact and events within
// 1 % of the expected ranges; sizes past the table's have no expected counts).
// Run pinned to one core: taskset -c 2 build/release/bench/bench_battlefield
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <sys/resource.h>

#include "bench/support/FrameTimes.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

constexpr int kWarmup = 120;
constexpr int kFrames = 600;
constexpr int kUnitLayer = 1;
constexpr int kBunkerLayer = 2;

struct Tally {
    int64_t uu = 0, ub = 0, bu = 0, shots = 0;
    bool countEvents = false, countShots = false;
};

// Park–Miller minimal standard, multiplier 48271.
struct ParkMiller {
    uint64_t x = 12345;
    double operator()() {
        x = (x * 48271) % 2147483647ull;
        return double(x) / 2147483647.0;
    }
};

// One scripted unit: constant speed round its road, facing each leg, firing on a timer.
class Unit : public Component {
public:
    static constexpr int kMaxVertices = 8;
    // One leg of the road: from its first vertex along its direction for its length.
    struct Leg {
        vec3 start;
        float length;
        vec3 direction;
        quat facing;
    };
    // What every frame reads comes first, next to the component's own header.
    Tally* tally = nullptr;
    int k = 0;
    int seg = 0;
    double s = 0;
    double speed = 0;
    double firePeriod = 0;
    double fireTimer = 0;
    std::array<Leg, kMaxVertices> legs{};

    void Place() {
        const Leg& leg = legs[seg];
        transform().SetPositionAndRotation(leg.start + leg.direction * float(s), leg.facing);
    }
    void OnUpdate() override {
        const double dt = time::Delta();
        double d = speed * dt;
        double rem = legs[seg].length - s;
        while (d >= rem) {
            d -= rem;
            seg = seg + 1 == k ? 0 : seg + 1;
            s = 0;
            rem = legs[seg].length;
        }
        s += d;
        Place();
        fireTimer -= dt;
        if (fireTimer <= 0) {
            fireTimer += firePeriod;
            if (tally->countShots) ++tally->shots;
        }
    }
    void OnTriggerEnter(Collider& other) override {
        if (!tally->countEvents) return;
        if (other.layer() == kUnitLayer)
            ++tally->uu;
        else if (other.layer() == kBunkerLayer)
            ++tally->ub;
    }
};

class Bunker : public Component {
public:
    Tally* tally = nullptr;
    void OnTriggerEnter(Collider& other) override {
        if (tally->countEvents && other.layer() == kUnitLayer) ++tally->bu;
    }
};

void Build(World& world, int n, Tally& tally) {
    ParkMiller u;
    const double side = 10.0 * std::sqrt(double(n));
    for (int i = 0; i < n; ++i) {
        GameObject* o = world.CreateObject("unit");
        o->SetLayer(kUnitLayer);
        auto* box = o->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {1.5f, 2, 3};
        Unit* unit = o->AddComponent<Unit>();
        unit->tally = &tally;
        double cx = u() * side, cz = u() * side;
        double radius = 5 + 15 * u();
        unit->k = 4 + int(std::floor(5 * u()));
        double phase = 2 * M_PI * u();
        for (int j = 0; j < unit->k; ++j) {
            double a = phase + 2 * M_PI * j / unit->k;
            double r = radius * (0.6 + 0.4 * u());
            unit->legs[j].start = vec3(float(cx + r * std::cos(a)), 0, float(cz + r * std::sin(a)));
        }
        double perimeter = 0;
        for (int j = 0; j < unit->k; ++j) {
            vec3 next = unit->legs[(j + 1) % unit->k].start;
            float ex = next.x - unit->legs[j].start.x, ez = next.z - unit->legs[j].start.z;
            float len = float(std::sqrt(double(ex) * ex + double(ez) * ez));
            float dx = float(double(ex) / len), dz = float(double(ez) / len);
            unit->legs[j].direction = vec3(dx, 0, dz);
            unit->legs[j].length = len;
            unit->legs[j].facing = glm::angleAxis(float(std::atan2(double(dx), double(dz))), vec3(0, 1, 0));
            perimeter += len;
        }
        unit->speed = 4 + 4 * u();
        double s0 = u() * perimeter;
        while (s0 >= unit->legs[unit->seg].length) {
            s0 -= unit->legs[unit->seg].length;
            unit->seg = (unit->seg + 1) % unit->k;
        }
        unit->s = s0;
        unit->firePeriod = 1 + 2 * u();
        unit->fireTimer = unit->firePeriod * u();
        unit->Place();
    }
    for (int b = 0; b < n / 10; ++b) {
        GameObject* o = world.CreateObject("bunker");
        o->SetLayer(kBunkerLayer);
        double bx = u() * side, bz = u() * side;
        o->transform().SetPosition({float(bx), 0, float(bz)});
        auto* box = o->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {8, 4, 8};
        o->AddComponent<Bunker>()->tally = &tally;
    }
}

struct Expected {
    int n;
    int64_t uuLo, uuHi, ubLo, ubHi, shots;
};
constexpr Expected kExpected[] = {
    {100, 370, 372, 54, 54, 516},
    {1000, 4352, 4372, 734, 737, 5338},
    {10000, 44140, 44366, 7185, 7208, 55023},
    {30000, 132182, 132820, 21896, 21932, 164944},
};

bool Within(int64_t v, int64_t lo, int64_t hi) {
    return v >= lo * 0.99 && v <= hi * 1.01;
}

void BM_Battlefield(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const float dt = 1.0f / 60; // 0.016666668
    Tally tally;
    double frameSeconds = 0, fastest = 1e9, slowest = 0;
    int runs = 0;
    sky_bench::FrameTimes frames(static_cast<size_t>(state.max_iterations) * kFrames);
    for (auto _ : state) {
        state.PauseTiming();
        tally = Tally{};
        auto world = std::make_unique<World>();
        auto physics = std::make_unique<Physics>(*world);
        physics->SetLayerCollision(kBunkerLayer, kBunkerLayer, false);
        physics->SetTriggerCellSize(8);
        Build(*world, n, tally);
        for (int f = 0; f < kWarmup; ++f) world->RunFrame(dt);
        state.ResumeTiming();

        auto start = std::chrono::steady_clock::now();
        for (int f = kWarmup; f < kWarmup + kFrames; ++f) {
            // Frame f's physics step precedes its updates: events count from frame 121, shots from 120.
            tally.countEvents = f > kWarmup;
            tally.countShots = true;
            frames.Begin();
            world->RunFrame(dt);
            frames.End();
        }
        auto end = std::chrono::steady_clock::now();

        state.PauseTiming();
        tally.countEvents = true;
        tally.countShots = false;
        world->RunFrame(dt); // frame 720: its step closes the event window
        const double window = std::chrono::duration<double>(end - start).count() / kFrames;
        frameSeconds += window;
        fastest = std::min(fastest, window);
        slowest = std::max(slowest, window);
        ++runs;
        physics.reset();
        world.reset();
        state.ResumeTiming();
    }
    if (runs == 0) return;
    const double frameUs = frameSeconds / runs * 1e6;
    const double simSeconds = kFrames / 60.0;
    frames.Report(state);
    state.counters["frame_us"] = frameUs;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mib"] = double(usage.ru_maxrss) / 1024;
    state.counters["bytes_per_unit"] = double(usage.ru_maxrss) * 1024 / n;
    state.counters["frame_us_min"] = fastest * 1e6;
    state.counters["frame_us_max"] = slowest * 1e6;
    state.counters["ns_per_unit"] = frameUs * 1000 / n;
    state.counters["trig_ev_per_s"] = double(tally.uu + tally.ub + tally.bu) / simSeconds;
    state.counters["ev_uu"] = double(tally.uu);
    state.counters["ev_ub"] = double(tally.ub);
    state.counters["ev_bu"] = double(tally.bu);
    state.counters["shots"] = double(tally.shots);
    for (const Expected& e : kExpected)
        if (e.n == n)
            state.counters["matches"] = tally.shots == e.shots && Within(tally.uu, e.uuLo, e.uuHi) &&
                                        Within(tally.ub, e.ubLo, e.ubHi) && Within(tally.bu, e.ubLo, e.ubHi);
}
BENCHMARK(BM_Battlefield)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
// The curve beyond the table: fewer runs, each of 720 frames of a large world (some 40 s a run at
// 300 000 units on the reference machine).
BENCHMARK(BM_Battlefield)->Arg(100000)->Arg(300000)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

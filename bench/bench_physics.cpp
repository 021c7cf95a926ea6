// Trigger detection and colliding particles at battlefield densities.
//
// Trigger detection: N box colliders over a square of 100 m² per collider (the density of a busy
// level), a tenth of them triggers, with static bunker boxes among them; each iteration moves the
// walking colliders by their transforms and runs one physics step. All of them walk, or one in ten
// (a level mid-battle, where most of the scenery stands still). Reported per collider, so linear
// growth shows as a flat ns_per_collider; heap allocations per step are counted.
//
// Particles: 5000 particles in flight among static walls, each cast along its motion every frame;
// the ones that strike are replaced so the count holds. Heap allocations per frame are counted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/World.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"

using namespace engine;

// --- Heap allocation counter --------------------------------------------------------------------------
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<int64_t> gAllocations{0};
}
void* operator new(size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

namespace {

struct Counter : Component {
    int64_t* events = nullptr;
    void OnTriggerEnter(Collider&) override { ++*events; }
};

struct Walker {
    Transform* transform;
    vec3 velocity;
};

// One unit in `everyNth` walks; the rest stand still, as the bunkers, towers and parked tanks of a
// level do.
void RunTriggerDetection(benchmark::State& state, int everyNth) {
    const int n = static_cast<int>(state.range(0));
    World world;
    Physics physics(world);
    physics.SetTriggerCellSize(8);
    Random random(42);
    const float side = 10.0f * std::sqrt(float(n));
    int64_t events = 0;
    std::vector<Walker> walkers;
    for (int i = 0; i < n; ++i) {
        GameObject* o = world.CreateObject("unit");
        o->transform().SetPosition({random.Range(0.0f, side), 0, random.Range(0.0f, side)});
        o->transform().SetEulerAngles({0, random.Range(0.0f, 360.0f), 0});
        auto* box = o->AddComponent<BoxCollider>();
        box->size = {1.5f, 2, 3};
        box->isTrigger = i % 10 == 0;
        o->AddComponent<Counter>()->events = &events;
        float a = random.Range(0.0f, 6.283f);
        if (i % everyNth == 0) walkers.push_back({&o->transform(), vec3(std::cos(a), 0, std::sin(a)) * 6.0f});
    }
    for (int b = 0; b < n / 10; ++b) {
        GameObject* o = world.CreateObject("bunker");
        o->transform().SetPosition({random.Range(0.0f, side), 0, random.Range(0.0f, side)});
        o->AddComponent<BoxCollider>()->size = {8, 4, 8};
    }
    const float dt = 0.02f;
    auto step = [&] {
        for (Walker& w : walkers) {
            vec3 p = w.transform->position() + w.velocity * dt;
            if (p.x < 0 || p.x > side) w.velocity.x = -w.velocity.x;
            if (p.z < 0 || p.z > side) w.velocity.z = -w.velocity.z;
            w.transform->SetPosition(p);
        }
        physics.RunPhase(FramePhase::FixedStep, world);
    };
    for (int i = 0; i < 20; ++i) step();
    events = 0;
    int64_t steps = 0;
    int64_t allocations = gAllocations.load();
    for (auto _ : state) {
        step();
        ++steps;
    }
    state.counters["ns_per_collider"] = benchmark::Counter(
        double(steps) * (n + n / 10), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["enters_per_step"] = double(events) / double(steps);
    state.counters["allocs_per_step"] = double(gAllocations.load() - allocations) / double(steps);
}

void BM_TriggerDetection(benchmark::State& state) {
    RunTriggerDetection(state, 1);
}
BENCHMARK(BM_TriggerDetection)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A level in mid-battle: one unit in ten on the move among still scenery.
void BM_TriggerDetectionMostlyStill(benchmark::State& state) {
    RunTriggerDetection(state, 10);
}
BENCHMARK(BM_TriggerDetectionMostlyStill)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct HitCounter : Component {
    int64_t hits = 0;
    void OnParticleHit(GameObject&) override { ++hits; }
};

void BM_CollidingParticles(benchmark::State& state) {
    const int particles = static_cast<int>(state.range(0));
    const int walls = static_cast<int>(state.range(1));
    World world;
    Physics physics(world);
    ParticleSimulation simulation(world);
    Random random(7);
    const float side = 200;
    for (int i = 0; i < walls; ++i) {
        GameObject* o = world.CreateObject("wall");
        o->transform().SetPosition(
            {random.Range(-side, side), random.Range(0.0f, 20.0f), random.Range(-side, side)});
        o->AddComponent<BoxCollider>()->size = {6, 6, 6};
    }
    GameObject* gun = world.CreateObject("gun");
    gun->transform().SetPosition({0, 10, 0});
    HitCounter* counter = gun->AddComponent<HitCounter>();
    ParticleSystem* ps;
    {
        CreationScope scope(world);
        ps = gun->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->maxParticles = particles;
        ps->startSpeed = 60;
        ps->startLifetime = 100;
        ps->spread = 180;
        ps->collision = true;
        ps->sendCollisionMessages = true;
    }
    world.clock().deltaTime = 1.0f / 60;
    auto frame = [&] {
        ps->Emit(particles - ps->particleCount());
        simulation.RunPhase(FramePhase::AfterUpdate, world);
    };
    for (int i = 0; i < 30; ++i) frame();
    counter->hits = 0;
    int64_t frames = 0;
    int64_t allocations = gAllocations.load();
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["hits_per_frame"] = double(counter->hits) / double(frames);
    state.counters["allocs_per_frame"] = double(gAllocations.load() - allocations) / double(frames);
    state.counters["ns_per_particle"] = benchmark::Counter(
        double(frames) * particles, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CollidingParticles)
    ->Args({5000, 500})
    ->Args({5000, 5000})
    ->Args({500, 500})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

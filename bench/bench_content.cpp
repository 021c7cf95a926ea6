// Content speed: compiling a large level layout from its text, and building it into a world.
// The level is generated: a grid of bunker instances (a template with a model, two turret slots,
// internal references and an event list) among props and road points, several thousand objects.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/AnimTypes.h"
#include "engine/content/Content.h"
#include "engine/content/ContentTypes.h"
#include "engine/core/EventList.h"
#include "engine/core/World.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/ui/UiTypes.h"

using namespace engine;

namespace {

// Stands in for the game's bunker: the fields a bunker really carries (health, slot references,
// a list of soldier records, an event list on destruction).
struct BenchSoldier {
    float fireRateTimer = 1;
    int32_t slot = 0;
};
// Holds one field of each kind a bunker's text uses: a number, a list of references, a list of
// records, a single reference and an event list.
class BenchBunker : public Component {
public:
    float health = 500;
    std::vector<Ref<Transform>> slots;
    std::vector<BenchSoldier> soldiers;
    Ref<GameObject> wreck;
    EventList onDestroyed;
    // Empty on purpose to the benchmarks: it gives the second onDestroyed entry in kBunker an
    // action to name.
    void Wreck() {}
};
SKY_REGISTER_RECORD(BenchSoldier) {
    r.Field("fireRateTimer", &BenchSoldier::fireRateTimer);
    r.Field("slot", &BenchSoldier::slot);
}
// The strings are the keys used in kBunker and LargeLevel, so renaming one means changing the text
// as well. The field "wreck" and the action "Wreck" differ only in case.
SKY_REGISTER_COMPONENT(BenchBunker) {
    r.Field("health", &BenchBunker::health);
    r.Field("slots", &BenchBunker::slots);
    r.Field("soldiers", &BenchBunker::soldiers);
    r.Field("wreck", &BenchBunker::wreck);
    r.Field("onDestroyed", &BenchBunker::onDestroyed);
    r.Action("Wreck", &BenchBunker::Wreck);
}

// The engine services the loader is linked with, and the stand-in bunker.
void RegisterTypes() {
    RegisterGraphicsTypes();
    ui::RegisterUiTypes();
    RegisterAnimTypes();
    content::RegisterContentTypes();
    SKY_RECORD(BenchSoldier);
    SKY_COMPONENT(BenchBunker);
}

constexpr const char* kAssets =
    R"({"assets": [{"kind": "Material", "name": "Concrete", "color": "#a0a090"}]})";

// "Wreck" appears in two roles here: as the inactive child that the field and the first event
// refer to, and as the action the second event names on the bunker's own component.
constexpr const char* kBunker = R"({
  "template": "Bunker",
  "root": {
    "name": "Bunker", "tag": "Target",
    "model": [
      {"mesh": "Box", "scale": [4, 2, 4], "material": "Concrete"},
      {"mesh": "Cylinder", "position": [0, 1.5, 0], "scale": [1.5, 1, 1.5], "color": "#606060"},
      {"mesh": "Box", "position": [0, 1, 2], "scale": [1, 0.3, 0.2], "color": "#202020"}
    ],
    "components": {
      "BenchBunker": {
        "health": 500,
        "slots": ["Slot1", "Slot2"],
        "soldiers": [{"fireRateTimer": 1.5, "slot": 0}, {"fireRateTimer": 2, "slot": 1}],
        "wreck": "Wreck",
        "onDestroyed": [{"target": "Wreck", "component": "GameObject", "action": "SetActive", "arg": true},
                        {"target": ".", "component": "BenchBunker", "action": "Wreck"}]
      }
    },
    "children": [
      {"name": "Slot1", "position": [1, 2, 0], "model": [{"mesh": "Sphere", "scale": 0.5}]},
      {"name": "Slot2", "position": [-1, 2, 0], "model": [{"mesh": "Sphere", "scale": 0.5}]},
      {"name": "Wreck", "active": false, "model": [{"mesh": "Box", "scale": [4, 0.5, 4], "color": "#303030"}]}
    ]
  }
})";

// A level of `bunkers` bunker instances with overrides, and as many props and road points.
std::string LargeLevel(int bunkers) {
    std::string s = R"({"template": "BigLevel", "root": {"name": "BigLevel", "children": [)";
    for (int i = 0; i < bunkers; ++i) {
        // Rows of 40, spaced 12 apart: bunker 85 stands at x = 5 * 12 = 60, z = 2 * 12 = 24. Its
        // tree and road point share that position.
        std::string x = std::to_string((i % 40) * 12), z = std::to_string((i / 40) * 12);
        // The overrides vary between instances: health cycles through 400, 450, 500, 550 and 600,
        // and Slot2 is inactive on every third bunker. Bunker 85 gets health 400 and an active
        // Slot2.
        s += R"({"template": "Bunker", "name": "Bunker)" + std::to_string(i) + R"(", "position": [)" + x +
             ", 0, " + z + R"(], "components": {"BenchBunker": {"health": )" +
             std::to_string(400 + i % 5 * 50) + R"(}}, "overrides": {"Slot2": {"active": )" +
             (i % 3 ? "true" : "false") + "}}},";
        s += R"({"name": "Tree)" + std::to_string(i) + R"(", "position": [)" + x + ", 0, " + z +
             R"(], "model": [{"mesh": "Cylinder", "scale": [0.3, 2, 0.3], "color": "#604020"},)"
             R"({"mesh": "Cone", "position": [0, 2, 0], "scale": [1.5, 2, 1.5], "color": "#208020"}]},)";
        s += R"({"name": "Point)" + std::to_string(i) + R"(", "position": [)" + x + ", 0, " + z + "]},";
    }
    // Each entry ends with a comma, and JSON allows none after the last. This needs at least one
    // bunker: with zero, it would remove the opening bracket of the list instead.
    s.pop_back();
    return s + "]}}";
}

// Compiles once per size and keeps the result for the life of the process, because the benchmark
// library may call a benchmark function several times while it settles on an iteration count.
// Templates found in the returned content therefore outlive the worlds built from them.
Content& Loaded(int bunkers) {
    static std::map<int, std::unique_ptr<Content>> cache;
    auto& c = cache[bunkers];
    if (!c) {
        c = std::make_unique<Content>();
        c->AddFile("assets.json", kAssets);
        c->AddFile("bunker.json", kBunker);
        c->AddFile("big.json", LargeLevel(bunkers));
        // The entry is already cached at this point, so a failed compile is reported once and not
        // tried again.
        if (!c->Compile()) std::fprintf(stderr, "%s", c->ErrorReport().c_str());
    }
    return *c;
}

void BM_CompileLevel(benchmark::State& state) {
    const int bunkers = static_cast<int>(state.range(0));
    std::string level = LargeLevel(bunkers);
    for (auto _ : state) {
        // A fresh Content each time, so no iteration finds the files already compiled. Adding the
        // files and destroying the Content are timed too; generating the text is not.
        Content content;
        content.AddFile("assets.json", kAssets);
        content.AddFile("bunker.json", kBunker);
        content.AddFile("big.json", level);
        benchmark::DoNotOptimize(content.Compile());
    }
    state.counters["bytes"] = static_cast<double>(level.size());
}

// The JSON reading alone, the part of compiling that is not ours.
void BM_ParseLevelText(benchmark::State& state) {
    // The same text as BM_CompileLevel at the same sizes, so the two times can be compared; the
    // small asset and bunker files are left out.
    std::string level = LargeLevel(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(level));
}

void BM_InstantiateLevel(benchmark::State& state) {
    const Template* level = Loaded(static_cast<int>(state.range(0))).FindTemplate("BigLevel");
    World world;
    size_t objects = 0;
    for (auto _ : state) {
        GameObject* root = world.Instantiate(*level);
        // Only Instantiate is timed. Destroying the level in each round keeps the world from
        // growing with the iteration count.
        state.PauseTiming();
        // Read while the level still stands, since the teardown below removes it.
        objects = world.objectCount();
        world.RunFrame(1.0f / 60); // starts them, as the game's next frame would, before the teardown
        world.DestroyImmediate(root);
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
    // The library multiplies the count by the iterations and divides by the measured time: 600
    // objects at 2 ms an iteration would show as 300,000 per second.
    state.counters["objects/s"] =
        benchmark::Counter(static_cast<double>(objects), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_InstantiateBunker(benchmark::State& state) {
    // The bunker template is the same at every level size, so the smallest level is enough.
    const Template* bunker = Loaded(1).FindTemplate("Bunker");
    World world;
    std::vector<GameObject*> made;
    for (auto _ : state) {
        made.push_back(world.Instantiate(*bunker));
        // Torn down in batches of 1000 because pausing the timer has a cost of its own, which
        // would distort a measurement in microseconds if paid per bunker. A last, partial batch is
        // left to the world's destructor.
        if (made.size() == 1000) {
            state.PauseTiming();
            world.RunFrame(1.0f / 60);
            for (GameObject* o : made) world.DestroyImmediate(o);
            made.clear();
            state.ResumeTiming();
        }
    }
}

} // namespace

BENCHMARK(BM_CompileLevel)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseLevelText)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InstantiateLevel)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InstantiateBunker)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    RegisterTypes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Level load speed: reading the shipped content folder, and building the largest shipped level
// layout into a world as the level manager does when a level starts (goal: under 10 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "game/GameTypes.h"
#include "game/sound/GameSounds.h"

using namespace engine;

namespace {

// The layout with the most objects: its file is the largest of content/levels.
std::string LargestLevel() {
    // Stays empty when no file qualifies, and the caller then looks up an empty name.
    std::string best;
    std::uintmax_t size = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SKY_SHIPPED_CONTENT "/levels")) {
        // Because of `<=`, an empty file never wins and the first of two equally large files is
        // kept.
        if (entry.path().extension() != ".json" || entry.file_size() <= size) continue;
        size = entry.file_size();
        std::string stem = entry.path().stem().string(); // "level12"
        // Dropping five characters leaves "12", which gives the template name "Level12". The stem
        // must have at least five characters, or substr throws.
        best = "Level" + stem.substr(5);
    }
    return best;
}

// Reads the folder on the first call only. The content is never deleted, so a template pointer
// taken from it stays valid until the process exits.
const Content& Shipped() {
    static Content* content = [] {
        RegisterGameSounds();
        auto* c = new Content;
        c->LoadDirectory(SKY_SHIPPED_CONTENT);
        return c;
    }();
    return *content;
}

// Counts the object itself plus its whole subtree by recursion: a root with two childless children
// gives 3.
size_t CountObjects(const GameObject& o) {
    size_t n = 1;
    for (Transform* child : o.transform().children()) n += CountObjects(child->gameObject());
    return n;
}

void BM_ReadContentFolder(benchmark::State& state) {
    RegisterGameSounds();
    for (auto _ : state) {
        // A new object each time makes every iteration read the folder from scratch; creating and
        // destroying it is timed too.
        Content content;
        bool ok = content.LoadDirectory(SKY_SHIPPED_CONTENT);
        benchmark::DoNotOptimize(ok);
        if (!ok) {
            std::fputs(content.ErrorReport().c_str(), stderr);
            state.SkipWithError("the shipped content has errors");
            // SkipWithError does not leave the loop by itself.
            break;
        }
    }
}
BENCHMARK(BM_ReadContentFolder)->Unit(benchmark::kMillisecond);

void BM_BuildLargestLevel(benchmark::State& state) {
    std::string name = LargestLevel();
    const Template* layout = Shipped().FindTemplate(name);
    if (!layout) {
        state.SkipWithError("no level layout found");
        return;
    }
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            // The world is built with the clock paused, and the inner block destroys it before the
            // clock resumes, so Instantiate is what gets timed.
            World world;
            state.ResumeTiming();
            GameObject* level = world.Instantiate(*layout);
            benchmark::DoNotOptimize(level);
            state.PauseTiming();
            // Counted while the world still exists, since `level` dangles after the block.
            objects = CountObjects(*level);
        }
        state.ResumeTiming();
    }
    state.SetLabel(name);
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_BuildLargestLevel)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

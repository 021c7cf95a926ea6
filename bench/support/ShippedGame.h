#pragma once
// What a benchmark of the shipped game stands on: the content of the source tree, read once with the
// game's sounds registered (content with errors would time something other than the game, so it
// stops the benchmark), and a data folder of the benchmark's own, removed when it is done.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h>

#include "engine/content/Content.h"
#include "engine/platform/DataFolder.h"
#include "game/sound/GameSounds.h"

namespace sky_bench {

inline const engine::Content& ShippedContent() {
    static engine::Content* content = [] {
        RegisterGameSounds();
        auto* c = new engine::Content;
        if (!c->LoadDirectory(SKYRAID_CONTENT_DIR)) {
            std::fputs(c->ErrorReport().c_str(), stderr);
            std::fprintf(stderr, "bench: the content in %s has errors\n", SKYRAID_CONTENT_DIR);
            std::exit(1);
        }
        return c;
    }();
    return *content;
}

// A data folder of the benchmark's own, the game's for as long as it lives.
struct BenchDataFolder {
    BenchDataFolder() {
        std::string pattern = "/tmp/skyraid-bench-XXXXXX";
        if (mkdtemp(pattern.data())) path = pattern;
        engine::platform::SetDataFolder(path);
    }
    ~BenchDataFolder() {
        engine::platform::SetDataFolder({});
        std::error_code e;
        std::filesystem::remove_all(path, e);
    }
    BenchDataFolder(const BenchDataFolder&) = delete;
    BenchDataFolder& operator=(const BenchDataFolder&) = delete;
    std::filesystem::path path;
};

} // namespace sky_bench

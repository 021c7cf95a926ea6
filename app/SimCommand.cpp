// `skyraid sim`: plays levels of the shipped content headless, on the game's own code at a fixed
// 60 frames a second, and prints one JSON object a line per level. The exit status is 0 when every
// run finished (won or not), 1 on a content or engine error, 2 on bad arguments, 77 when the content
// has no levels to play.
//
//     skyraid sim --all-levels --pilot auto
//     skyraid sim --level 3 --seed 7 --record run.replay
//     skyraid sim --pilot replay run.replay
//     skyraid sim --pilot script play.txt   (the window's --script, fingers and all, from the first frame)
//     skyraid sim --level 6 --trace 5      (the airship and its goal every 5 s, on standard error)

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "app/PlayScript.h"
#include "app/ScriptPlayer.h"
#include "app/SimLevel.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "game/sim/Autopilot.h"
#include "game/sim/Replay.h"
#include "game/sim/ShopBuyer.h"
#include "game/sound/GameSounds.h"

namespace {

constexpr int kNothingToPlay = 77; // what CTest takes for "skipped"

struct SimOptions {
    int32_t level = 1;
    bool allLevels = false;
    uint64_t seed = 0x5eed;
    bool seedGiven = false;
    std::string pilot = "auto";
    std::string replayFile, scriptFile, recordFile, dataDir, content;
    double maxSeconds = 600;
    double traceSeconds = 0;  // 0: no trace
    std::string shop = "off"; // greedy: spends the cash in the airship shop before each level
};

void Usage() {
    std::fputs("usage: skyraid sim [--level N | --all-levels] [--seed S] [--pilot auto|idle|replay "
               "FILE|script FILE]\n"
               "                  [--record FILE] [--data-dir DIR] [--content DIR] [--max-seconds S]\n"
               "                  [--trace SECONDS] [--shop off|greedy]\n",
               stderr);
}

bool Whole(const char* text, long long& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return !*end;
}

bool Parse(int argc, char** argv, SimOptions& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long long n = 0;
        if (arg == "--all-levels")
            o.allLevels = true;
        else if (arg == "--level" && Whole(value, n) && n >= 1 && n < 100000)
            o.level = static_cast<int32_t>(n), ++i;
        else if (arg == "--seed" && Whole(value, n) && n >= 0)
            o.seed = static_cast<uint64_t>(n), o.seedGiven = true, ++i;
        else if (arg == "--pilot" && value &&
                 (std::string_view(value) == "auto" || std::string_view(value) == "idle"))
            o.pilot = argv[++i];
        else if (arg == "--pilot" && value && std::string_view(value) == "replay" && i + 2 < argc)
            o.pilot = "replay", o.replayFile = argv[i + 2], i += 2;
        else if (arg == "--pilot" && value && std::string_view(value) == "script" && i + 2 < argc)
            o.pilot = "script", o.scriptFile = argv[i + 2], i += 2;
        else if (arg == "--record" && value)
            o.recordFile = argv[++i];
        else if (arg == "--data-dir" && value)
            o.dataDir = argv[++i];
        else if (arg == "--content" && value)
            o.content = argv[++i];
        else if (arg == "--max-seconds" && value) {
            char* end = nullptr;
            o.maxSeconds = std::strtod(value, &end);
            if (*end || !(o.maxSeconds > 0 && o.maxSeconds < 1e6)) return false;
            ++i;
        } else if (arg == "--shop" && value &&
                   (std::string_view(value) == "off" || std::string_view(value) == "greedy")) {
            o.shop = argv[++i];
        } else if (arg == "--trace" && value) {
            char* end = nullptr;
            o.traceSeconds = std::strtod(value, &end);
            if (*end || !(o.traceSeconds > 0 && o.traceSeconds < 1e6)) return false;
            ++i;
        } else {
            std::fprintf(stderr, "skyraid sim: unexpected argument \"%s\"\n", argv[i]);
            return false;
        }
    }
    if (o.allLevels && (o.pilot == "replay" || o.pilot == "script" || !o.recordFile.empty())) {
        std::fputs("skyraid sim: a replay or a script is of one level: --all-levels takes no --pilot replay, "
                   "--pilot script or --record\n",
                   stderr);
        return false;
    }
    return true;
}

// The content folder: asked for, else the working folder's, else the source tree's above the program.
std::filesystem::path FindContent(const std::string& asked) {
    if (!asked.empty()) return asked;
    if (std::filesystem::is_directory("content")) return "content";
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    for (std::filesystem::path dir = exe.parent_path(); !error && dir.has_relative_path();
         dir = dir.parent_path())
        if (std::filesystem::is_directory(dir / "content")) return dir / "content";
    return "content";
}

// A save folder of the run's own, so that a simulation never touches the player's progress.
class DataDir {
public:
    explicit DataDir(const std::string& asked) {
        if (!asked.empty()) {
            path_ = asked;
            std::error_code error;
            std::filesystem::create_directories(path_, error);
        } else {
            std::string pattern = (std::filesystem::temp_directory_path() / "skyraid-sim-XXXXXX").string();
            if (mkdtemp(pattern.data())) path_ = pattern, owned_ = true;
        }
        engine::platform::SetDataFolder(path_);
    }
    ~DataDir() {
        engine::platform::SetDataFolder({});
        std::error_code error;
        if (owned_) std::filesystem::remove_all(path_, error);
    }
    bool ok() const { return !path_.empty() && std::filesystem::is_directory(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    bool owned_ = false;
};

nlohmann::json Report(int32_t level, const SimOptions& o, uint64_t seed, const SimOutcome& r) {
    nlohmann::json j;
    j["level"] = level;
    j["pilot"] = o.pilot;
    j["seed"] = seed;
    j["won"] = r.won;
    j["lost"] = r.lost;
    j["reason"] = r.won ? nlohmann::json(nullptr) : nlohmann::json(r.reason);
    j["game_seconds"] = r.gameSeconds;
    j["frames"] = r.frames;
    j["steps"] = r.steps;
    j["targets_destroyed"] = r.targetsDestroyed;
    j["targets_registered"] = r.targetsRegistered;
    j["cash_before"] = r.cashBefore;
    j["cash_after"] = r.cashAfter;
    j["wall_seconds"] = r.wallSeconds;
    return j;
}

int Run(const SimOptions& o) {
    std::optional<ReplayRecord> replay;
    std::string error;
    if (o.pilot == "replay" && !(replay = ReadReplay(o.replayFile, error))) {
        std::fprintf(stderr, "skyraid sim: %s\n", error.c_str());
        return 1;
    }
    std::optional<PlayScript> script;
    if (o.pilot == "script" && !(script = ReadPlayScript(o.scriptFile, error))) {
        std::fprintf(stderr, "skyraid sim: %s\n", error.c_str());
        return 1;
    }
    DataDir data(o.dataDir);
    if (!data.ok()) {
        std::fprintf(stderr, "skyraid sim: cannot make the save folder %s\n", o.dataDir.c_str());
        return 1;
    }
    RegisterGameSounds(); // sound fields name the clips the game synthesises at start-up
    engine::Content content;
    std::filesystem::path dir = FindContent(o.content);
    if (!content.LoadDirectory(dir)) {
        std::fputs(content.ErrorReport().c_str(), stderr);
        std::fprintf(stderr, "skyraid sim: the content in %s has errors\n", dir.c_str());
        return 1;
    }
    int32_t levels = CountLevels(content);
    if (levels <= 0) {
        std::fprintf(stderr, "skyraid sim: %s has %s: nothing to play\n", dir.c_str(),
                     levels < 0 ? "no scene \"Main\"" : "no level layouts");
        return kNothingToPlay;
    }
    int32_t first = replay ? replay->level : o.level, last = o.allLevels ? levels : first;
    if (o.allLevels) first = 1;
    if (first > levels) {
        std::fprintf(stderr, "skyraid sim: there is no level %d (the content has %d)\n", first, levels);
        return 2;
    }
    bool progress = o.allLevels && isatty(2);
    for (int32_t level = first; level <= last; ++level) {
        if (progress)
            std::fprintf(stderr, "\rskyraid sim: level %d of %d...", level, last), std::fflush(stderr);
        std::unique_ptr<SimPilot> pilot;
        if (replay)
            pilot = std::make_unique<ReplayPilot>(*replay);
        else if (script)
            pilot = std::make_unique<ScriptPilot>(*script);
        else if (o.pilot == "idle")
            pilot = std::make_unique<IdlePilot>();
        else
            pilot = std::make_unique<AutoPilot>();
        ReplayRecord record;
        SimLevelRun run;
        run.level = level;
        run.seed = replay && !o.seedGiven ? replay->seed : o.seed;
        run.maxSeconds = o.maxSeconds;
        run.pilot = pilot.get();
        run.fromFirstFrame = script.has_value();
        run.record = o.recordFile.empty() ? nullptr : &record;
        if (o.traceSeconds > 0) {
            run.trace = &std::cerr;
            run.traceSeconds = o.traceSeconds;
            std::cerr << "level " << level << ":\n";
        }
        // On the map before the level: the shop's own buttons, pressed greedily.
        std::vector<std::string> bought;
        if (o.shop == "greedy") {
            StartedLevel map(content, 0, run.seed);
            if (map.error().empty() && map.world())
                bought = BuyGreedily(*map.world(), SimSession::kFrameTime);
        }
        SimOutcome outcome = PlayLevel(content, run, error);
        if (!error.empty()) {
            if (progress) std::fputc('\n', stderr);
            std::fprintf(stderr, "skyraid sim: level %d: %s\n", level, error.c_str());
            return 1;
        }
        nlohmann::json line = Report(level, o, run.seed, outcome);
        if (o.shop == "greedy") line["bought"] = bought;
        std::printf("%s\n", line.dump().c_str());
        std::fflush(stdout);
        if (run.record && !WriteReplay(o.recordFile, record, error)) {
            std::fprintf(stderr, "skyraid sim: %s\n", error.c_str());
            return 1;
        }
    }
    if (progress) std::fputs("\rskyraid sim: done                \n", stderr);
    return 0;
}

} // namespace

int RunSimCommand(int argc, char** argv) {
    SimOptions o;
    if (!Parse(argc, argv, o)) {
        Usage();
        return 2;
    }
    try {
        return Run(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "skyraid sim: engine error: %s\n", e.what());
        return 1;
    }
}

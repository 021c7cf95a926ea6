// `skyraid sim`: plays levels of the shipped content headless, on the game's own code at a fixed
// 60 frames a second, and prints one JSON object a line per level. The exit status is 0 when every
// run finished (won or not), 1 on a content or engine error, 2 on bad arguments, 77 when the content
// has no levels to play.
//
//     skyraid sim --all-levels --pilot auto
//     skyraid sim --level 3 --seed 7 --record run.replay
//     skyraid sim --pilot replay run.replay
//     skyraid sim --pilot hints            (the tutorial's pointers and the screen's arrows only)
//     skyraid sim --pilot newcomer --seed 3 (the same, at a person's pace and with a person's aim)
//     skyraid sim --pilot script play.txt  (the window's --script, fingers and all, from the first frame)
//     skyraid sim --level 6 --trace 5      (the airship and its goal every 5 s, on standard error)
//     skyraid sim --screen 390x844         (the screen's size in pixels the camera and the HUD lay out for)
//     skyraid sim --daily 2027-01-04 --pilot auto  (that day's battlefield, by the start panel's DAILY;
//                                          --level is the level the player is on, 3 unless given;
//                                          several dates: 2027-01-04,2027-01-05)
//     skyraid sim --all-levels --tries 2   (a level lost is played again, as a player tries again)
//     skyraid sim --level 2 --stage 4      (the fourth stage of level 2: its harder tier, as if won before)
//     skyraid sim --through 4 --shop greedy --data-dir D  (levels 1 to 4 in order on D's save, as
//                                          --all-levels plays them all; --level 3 --through 4 plays 3 and 4)

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "app/GameContent.h"
#include "app/PlayScript.h"
#include "app/ScriptPlayer.h"
#include "app/SimLevel.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/DataFolder.h"
#include "game/level/DailyBattlefield.h"
#include "game/save/SaveData.h"
#include "game/sim/Autopilot.h"
#include "game/sim/HintPilot.h"
#include "game/sim/NewcomerPilot.h"
#include "game/sim/Replay.h"
#include "game/sim/ShopBuyer.h"
#include "game/sound/GameSounds.h"

namespace {

constexpr int kNothingToPlay = 77; // what CTest takes for "skipped"

struct SimOptions {
    int32_t level = 1;
    bool allLevels = false;
    int32_t through = 0; // > 0: the levels from `level` through this one, in order on one save
    uint64_t seed = 0x5eed;
    bool seedGiven = false;
    std::string pilot = "auto";
    std::string replayFile, scriptFile, recordFile, dataDir, content;
    double maxSeconds = 600;
    bool maxSecondsGiven = false;
    double traceSeconds = 0; // 0: no trace
    bool levelGiven = false;
    std::string shop = "off"; // greedy: spends the cash in the airship shop before each level
    int screenWidth = 720, screenHeight = 1280;
    std::vector<DailyDate> dailies; // the days' battlefields to play instead of levels
    int32_t tries = 1;              // a level lost is played again, up to this many times in all
    int32_t stage = 1;              // 2 to 6: a won level's harder tier
};

void Usage(std::FILE* to) {
    std::fputs("usage: skyraid sim [--level N | --all-levels] [--seed S] [--pilot auto|idle|replay "
               "FILE|script FILE|hints|newcomer]\n"
               "                  [--record FILE] [--data-dir DIR] [--content DIR] [--max-seconds S]\n"
               "                  [--trace SECONDS] [--shop off|greedy] [--screen WIDTHxHEIGHT] [--tries N]\n"
               "                  [--daily YYYY-MM-DD[,YYYY-MM-DD...]] [--stage 1-6] [--through N]\n"
               "A replay played back must end as it was recorded (won or lost, why, on which frame):\n"
               "the exit status is 1 when it does not.\n",
               to);
}

// A whole number in decimal digits that fits its type: no sign, no spaces, nothing after it.
template <class N> bool Whole(const char* text, N& out) {
    if (!text || !*text) return false;
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end;
}

// "390x844": a screen's width and height in pixels.
bool ScreenSize(std::string_view text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    std::string w(text.substr(0, x)), h(text.substr(x + 1));
    int a = 0, b = 0;
    if (!Whole(w.c_str(), a) || !Whole(h.c_str(), b) || a < 100 || b < 100 || a > 10000 || b > 10000)
        return false;
    width = a, height = b;
    return true;
}

// "2027-01-04,2027-01-05": the days, each a real date, at most a few years of them.
bool DailyDates(std::string_view text, std::vector<DailyDate>& out) {
    constexpr size_t kMostDates = 4000;
    while (!text.empty() && out.size() < kMostDates) {
        size_t comma = text.find(',');
        std::optional<DailyDate> date = daily::ParseDate(text.substr(0, comma));
        if (!date) return false;
        out.push_back(*date);
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
    }
    return false;
}

// A number of seconds above 0 and below a million, nothing after it.
bool Seconds(const char* text, double& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    double seconds = std::strtod(text, &end);
    if (*end || !(seconds > 0 && seconds < 1e6)) return false;
    out = seconds;
    return true;
}

// What a flag takes, for the message when it is given something else; null for no flag of ours.
const char* Takes(std::string_view flag) {
    if (flag == "--level" || flag == "--through") return "a level number from 1 to 100000";
    if (flag == "--seed") return "a whole number from 0 to 18446744073709551615";
    if (flag == "--pilot") return "auto, idle, hints, newcomer, replay FILE or script FILE";
    if (flag == "--screen") return "WIDTHxHEIGHT in pixels, 100 to 10000 each";
    if (flag == "--shop") return "off or greedy";
    if (flag == "--tries") return "a whole number from 1 to 100";
    if (flag == "--stage") return "a stage from 1 to 6";
    if (flag == "--max-seconds" || flag == "--trace") return "a number of seconds above 0 and below 1000000";
    if (flag == "--record" || flag == "--content" || flag == "--data-dir") return "a path";
    return nullptr;
}

bool Consistent(SimOptions& o);

bool Parse(int argc, char** argv, SimOptions& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        std::string_view pilot = value ? value : "";
        int32_t n = 0;
        if (arg == "--all-levels")
            o.allLevels = true;
        else if (arg == "--level" && Whole(value, n) && n >= 1 && n <= kLastLevelNo)
            o.level = n, o.levelGiven = true, ++i;
        else if (arg == "--through" && Whole(value, n) && n >= 1 && n <= kLastLevelNo)
            o.through = n, ++i;
        else if (arg == "--daily" && value) {
            if (!DailyDates(value, o.dailies)) {
                std::fprintf(stderr,
                             "skyraid sim: --daily takes dates as YYYY-MM-DD (1970 on), separated by commas, "
                             "not \"%.60s\"\n",
                             value);
                return false;
            }
            ++i;
        } else if (arg == "--seed" && Whole(value, o.seed))
            o.seedGiven = true, ++i;
        else if (arg == "--pilot" &&
                 (pilot == "auto" || pilot == "idle" || pilot == "hints" || pilot == "newcomer"))
            o.pilot = argv[++i];
        else if (arg == "--pilot" && (pilot == "replay" || pilot == "script") && i + 2 < argc) {
            o.pilot = pilot;
            (pilot == "replay" ? o.replayFile : o.scriptFile) = argv[i + 2];
            i += 2;
        } else if (arg == "--tries" && Whole(value, n) && n >= 1 && n <= 100)
            o.tries = n, ++i;
        else if (arg == "--stage" && Whole(value, n) && n >= 1 && n <= 6)
            o.stage = n, ++i;
        else if (arg == "--record" && value)
            o.recordFile = argv[++i];
        else if (arg == "--data-dir" && value)
            o.dataDir = argv[++i];
        else if (arg == "--content" && value)
            o.content = argv[++i];
        else if (arg == "--max-seconds" && Seconds(value, o.maxSeconds))
            o.maxSecondsGiven = true, ++i;
        else if (arg == "--shop" && (pilot == "off" || pilot == "greedy"))
            o.shop = argv[++i];
        else if ((arg == "--screen" && value && ScreenSize(value, o.screenWidth, o.screenHeight)) ||
                 (arg == "--trace" && Seconds(value, o.traceSeconds)))
            ++i;
        else if (const char* takes = Takes(arg)) {
            std::fprintf(stderr, "skyraid sim: %.40s takes %s, not %s%.200s%s\n", argv[i], takes,
                         value ? "\"" : "", value ? value : "nothing", value ? "\"" : "");
            return false;
        } else {
            std::fprintf(stderr, "skyraid sim: unexpected argument \"%.200s\"\n", argv[i]);
            return false;
        }
    }
    return Consistent(o);
}

// The flags given make one run: none asks for what another rules out.
bool Consistent(SimOptions& o) {
    if (o.stage > 1 && (o.pilot == "replay" || o.pilot == "script" || !o.recordFile.empty())) {
        std::fputs(
            "skyraid sim: a replay or a script plays a level as the player starts it: --stage takes no "
            "--pilot replay, --pilot script or --record\n",
            stderr);
        return false;
    }
    if ((o.allLevels || o.through > 0) &&
        (o.pilot == "replay" || o.pilot == "script" || !o.recordFile.empty())) {
        std::fprintf(stderr,
                     "skyraid sim: a replay or a script is of one level: %s takes no --pilot replay, "
                     "--pilot script or --record\n",
                     o.allLevels ? "--all-levels" : "--through");
        return false;
    }
    if (o.through > 0 && (o.allLevels || o.through < o.level)) {
        std::fprintf(stderr, "skyraid sim: --through %d %s\n", o.through,
                     o.allLevels ? "and --all-levels ask for two ends: give one"
                                 : "ends before the --level it starts from");
        return false;
    }
    if (!o.dailies.empty()) {
        if (o.allLevels || o.through > 0 || o.pilot == "replay" || o.pilot == "script" || o.stage > 1) {
            std::fputs("skyraid sim: --daily plays the days' battlefields: it takes no --all-levels, "
                       "--through, --pilot replay, --pilot script or --stage\n",
                       stderr);
            return false;
        }
        if (o.dailies.size() > 1 && !o.recordFile.empty()) {
            std::fputs("skyraid sim: a record is of one run: --record takes one --daily date\n", stderr);
            return false;
        }
        // The button shows from this level on.
        if (!o.levelGiven) o.level = daily::kFirstLevel;
        if (o.level < daily::kFirstLevel) {
            std::fprintf(stderr, "skyraid sim: --daily: the daily battlefield opens at level %d\n",
                         daily::kFirstLevel);
            return false;
        }
    }
    return true;
}

// The replay is written after the run: whether it can be is known before, so that a long level is
// not played for nothing. A file already there is replaced; a folder, a device or a missing folder
// is refused.
bool CanRecordTo(const std::string& file, std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path path(file);
    fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    if (path.filename().empty()) {
        why = "names a folder, not a file";
        return false;
    }
    if (!fs::is_directory(folder, ec)) {
        why = "the folder " + folder.string() + " does not exist";
        return false;
    }
    fs::file_status status = fs::status(path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        why = "is there and is not a regular file";
        return false;
    }
    if (access(folder.c_str(), W_OK) != 0 || (fs::exists(status) && access(path.c_str(), W_OK) != 0)) {
        why = std::string("cannot be written (") + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

// A save folder of the run's own, so that a simulation never touches the player's progress: none
// asked for, a fresh one that goes with the run. An asked-for folder is played in as it is when it is
// new or empty, or when `keep` (a playthrough of every level writes what it plays); otherwise the run
// works on a copy of its files and the folder is left as it was.
class DataDir {
public:
    DataDir(const std::string& asked, bool keep) {
        namespace fs = std::filesystem;
        std::error_code error;
        if (!asked.empty() && (keep || !fs::exists(asked, error) || fs::is_empty(asked, error))) {
            path_ = asked;
            fs::create_directories(path_, error);
        } else {
            std::string pattern = (fs::temp_directory_path() / "skyraid-sim-XXXXXX").string();
            if (mkdtemp(pattern.data())) path_ = pattern, owned_ = true;
            if (owned_ && !asked.empty()) CopyFiles(asked);
        }
        engine::platform::SetDataFolder(path_);
    }
    ~DataDir() {
        engine::platform::SetDataFolder({});
        std::error_code error;
        if (owned_) std::filesystem::remove_all(path_, error);
    }
    DataDir(const DataDir&) = delete;
    DataDir& operator=(const DataDir&) = delete;
    bool ok() const { return !path_.empty() && std::filesystem::is_directory(path_) && copyError_.empty(); }
    const std::string& copyError() const { return copyError_; }
    const std::filesystem::path& path() const { return path_; }

private:
    // The folder's regular files (the save, the settings, the reminders); anything else is no file
    // of the game's and is left behind.
    void CopyFiles(const std::filesystem::path& from) {
        namespace fs = std::filesystem;
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
            std::error_code kind;
            if (!entry.is_regular_file(kind) || entry.is_symlink(kind)) continue;
            if (!fs::copy_file(entry.path(), path_ / entry.path().filename(), error)) break;
        }
        if (error) copyError_ = from.string() + ": cannot be copied (" + error.message() + ")";
    }
    std::filesystem::path path_;
    bool owned_ = false;
    std::string copyError_;
};

nlohmann::json Report(int32_t level, const SimOptions& o, uint64_t seed, const SimOutcome& r) {
    nlohmann::json j;
    j["level"] = level;
    j["stage"] = o.stage;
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
    j["win_reward"] = r.winReward;
    j["medals"] = r.medals;
    j["wall_seconds"] = r.wallSeconds;
    j["screen"] = std::to_string(engine::Screen::width) + "x" + std::to_string(engine::Screen::height);
    // The share of the frames of play (from the first steer to the end) with a target in view.
    j["target_in_view"] =
        r.framesPlaying > 0
            ? nlohmann::json(static_cast<double>(r.framesTargetInView) / static_cast<double>(r.framesPlaying))
            : nlohmann::json(nullptr);
    return j;
}

// The replay or play script the pilot flies by, and a check that the record can be written: 0, or
// the exit status after the reason is printed.
int ReadPilotFiles(const SimOptions& o, std::optional<ReplayRecord>& replay,
                   std::optional<PlayScript>& script) {
    std::string error;
    if (o.pilot == "replay" && !(replay = ReadReplay(o.replayFile, error))) {
        std::fprintf(stderr, "skyraid sim: %s\n", error.c_str());
        return 1;
    }
    if (!o.recordFile.empty()) {
        std::string why;
        if (!CanRecordTo(o.recordFile, why)) {
            std::fprintf(stderr, "skyraid sim: --record %s: %s\n", o.recordFile.c_str(), why.c_str());
            return 2;
        }
    }
    if (replay && !replay->end)
        std::fprintf(stderr,
                     "skyraid sim: %s is an old replay without its recorded end: it is played, "
                     "but its result cannot be checked\n",
                     o.replayFile.c_str());
    if (o.pilot == "script" && !(script = ReadPlayScript(o.scriptFile, error))) {
        std::fprintf(stderr, "skyraid sim: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// Which level is played, and which try at it this is (from 1).
struct Attempt {
    int32_t level = 1;
    int32_t attempt = 1;
};

std::unique_ptr<SimPilot> MakePilot(const SimOptions& o, const std::optional<ReplayRecord>& replay,
                                    const std::optional<PlayScript>& script, Attempt at) {
    if (replay) return std::make_unique<ReplayPilot>(*replay);
    if (script) return std::make_unique<ScriptPilot>(*script);
    if (o.pilot == "idle") return std::make_unique<IdlePilot>();
    if (o.pilot == "hints") return std::make_unique<HintPilot>();
    if (o.pilot == "newcomer")
        return std::make_unique<NewcomerPilot>(o.seed + static_cast<uint64_t>(at.level) * 7919 +
                                               static_cast<uint64_t>(at.attempt - 1) * 104729);
    return std::make_unique<AutoPilot>();
}

// One level of the run: played, its line printed, its record written and its end checked against a
// replay's; `won` says how it ended. 0, or the exit status after the reason is printed.
int RunLevel(const engine::Content& content, const SimOptions& o, const std::optional<ReplayRecord>& replay,
             const std::optional<PlayScript>& script, Attempt at, bool progress, bool& won,
             const std::optional<DailyDate>& day = std::nullopt) {
    const int32_t level = at.level;
    std::unique_ptr<SimPilot> pilot = MakePilot(o, replay, script, at);
    ReplayRecord record;
    SimLevelRun run;
    run.level = level;
    run.seed = replay && !o.seedGiven ? replay->seed : o.seed;
    run.maxSeconds = o.maxSeconds;
    run.stage = o.stage;
    // A replay that was won or lost need not run on long past the frame it ended on: ten game
    // seconds more tell a run that went astray.
    if (replay && replay->end && replay->end->result != "unfinished" && !o.maxSecondsGiven)
        run.maxSeconds =
            std::min(o.maxSeconds, static_cast<double>(replay->end->frame) * SimSession::kFrameTime + 10);
    run.pilot = pilot.get();
    run.fromFirstFrame = script.has_value();
    // A script taps Play itself: the level it plays is the one asked for, else the save's own.
    if (script && !o.levelGiven) run.level = 0;
    run.record = o.recordFile.empty() ? nullptr : &record;
    run.daily = day;
    int32_t layout = -1;
    run.dailyLayout = &layout;
    // The day's battle draws from the day's seed, whatever the run's.
    if (day) run.seed = daily::Seed(*day);
    if (o.traceSeconds > 0) {
        run.trace = &std::cerr;
        run.traceSeconds = o.traceSeconds;
        std::cerr << "level " << level << ":\n";
    }
    // On the map before the level: the shop's own buttons, pressed greedily.
    std::vector<std::string> bought;
    if (o.shop == "greedy") {
        StartedLevel map(content, 0, run.seed);
        if (map.error().empty() && map.world()) bought = BuyGreedily(*map.world(), SimSession::kFrameTime);
    }
    std::string error;
    int32_t played = level;
    SimOutcome outcome = PlayLevel(content, run, error, &played);
    if (!error.empty()) {
        if (progress) std::fputc('\n', stderr);
        std::fprintf(stderr, "skyraid sim: level %d: %s\n", level, error.c_str());
        return 1;
    }
    nlohmann::json line = Report(played, o, run.seed, outcome);
    if (o.shop == "greedy") line["bought"] = bought;
    if (day) {
        line["daily"] = daily::DateText(*day);
        // The layout the level manager was given, numbered as the levels are.
        line["layout"] = layout + 1;
    }
    if (o.tries > 1) line["try"] = at.attempt;
    won = outcome.won;
    std::printf("%s\n", line.dump().c_str());
    std::fflush(stdout);
    ReplayEnd end{outcome.won    ? "won"
                  : outcome.lost ? "lost"
                                 : "unfinished",
                  outcome.frames, outcome.won ? std::string() : outcome.reason};
    if (run.record) {
        record.end = end;
        if (!WriteReplay(o.recordFile, record, error)) {
            std::fprintf(stderr, "skyraid sim: %s\n", error.c_str());
            return 1;
        }
    }
    if (replay && replay->end && !(end == *replay->end)) {
        std::fprintf(stderr, "skyraid sim: %s: the replay ended %s, but was recorded as %s\n",
                     o.replayFile.c_str(), end.ToString().c_str(), replay->end->ToString().c_str());
        return 1;
    }
    return 0;
}

int Run(const SimOptions& o) {
    std::optional<ReplayRecord> replay;
    std::optional<PlayScript> script;
    if (int status = ReadPilotFiles(o, replay, script)) return status;
    engine::Screen::width = o.screenWidth;
    engine::Screen::height = o.screenHeight;
    // One level never changes the player's progress: it is played on a copy of a folder in use. A
    // playthrough of several levels writes its progress as a player's would.
    DataDir data(o.dataDir, o.allLevels || o.through > 0);
    if (!data.ok()) {
        std::fprintf(stderr, "skyraid sim: cannot make the save folder %s%s%s\n", o.dataDir.c_str(),
                     data.copyError().empty() ? "" : ": ", data.copyError().c_str());
        return 1;
    }
    if (!o.dataDir.empty() && data.path() != o.dataDir)
        std::fprintf(stderr,
                     "skyraid sim: %s is played on a copy: the progress saved there is left as it is\n",
                     o.dataDir.c_str());
    RegisterGameSounds(); // sound fields name the clips the game synthesises at start-up
    engine::Content content;
    content.SetRules(GameContentRules());
    std::filesystem::path dir = FindContentFolder(o.content);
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
    if (!o.dailies.empty()) {
        for (const DailyDate& day : o.dailies) {
            bool won = false;
            if (int status = RunLevel(content, o, replay, script, {o.level, 1}, false, won, day))
                return status;
        }
        return 0;
    }
    int32_t first = replay ? replay->level : o.level,
            last = o.allLevels ? levels : std::max(first, o.through);
    if (o.allLevels) first = 1;
    // Past the last layout the game plays one of them chosen at random at every start, as a player
    // who has won them all meets them: the seed decides which.
    if (first > levels && !o.allLevels)
        std::fprintf(stderr,
                     "skyraid sim: level %d is past the content's %d layouts: the seed picks one of them\n",
                     first, levels);
    bool progress = (o.allLevels || o.through > first) && isatty(2);
    for (int32_t level = first; level <= last; ++level) {
        if (progress)
            std::fprintf(stderr, "\rskyraid sim: level %d of %d...", level, last), std::fflush(stderr);
        // A player who lost tries again: the same level, the pilot's next run.
        for (int32_t attempt = 1; attempt <= o.tries; ++attempt) {
            bool won = false;
            if (int status = RunLevel(content, o, replay, script, {level, attempt}, progress, won))
                return status;
            if (won || replay || script) break;
        }
    }
    if (progress) std::fputs("\rskyraid sim: done                \n", stderr);
    return 0;
}

} // namespace

int RunSimCommand(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
            Usage(stdout);
            return 0;
        }
    SimOptions o;
    if (!Parse(argc, argv, o)) {
        Usage(stderr);
        return 2;
    }
    try {
        return Run(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "skyraid sim: engine error: %s\n", e.what());
        return 1;
    }
}

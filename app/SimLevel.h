#pragma once
// One level of the shipped content played headless: a world with the engine's services, the main
// scene built from the content, the level chosen and started as the start screen's Play button starts it,
// then the pilot flies it to its end.

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/content/Content.h"
#include "game/level/DailyBattlefield.h"
#include "game/sim/Replay.h"
#include "game/sim/SimPilot.h"
#include "game/sim/SimSession.h"

struct SimLevelRun {
    int32_t level = 1;
    uint64_t seed = 0x5eed;
    double maxSeconds = 600;
    SimPilot* pilot = nullptr;
    ReplayRecord* record = nullptr; // filled when given
    std::ostream* trace = nullptr;  // a line every `traceSeconds` of game time when given
    double traceSeconds = 5;
    // The stage of the level flown: 1 is the level itself, 2 to 6 its harder tiers, as the stage
    // selector enters them.
    int32_t stage = 1;
    // The pilot plays from the scene's first frame and starts the level itself (a play script taps
    // Play): once the first frame has loaded the save, the level it starts is `level` (0: the save's own).
    bool fromFirstFrame = false;
    // The day's battlefield of that date, started by the start panel's DAILY button, for a player on
    // `level`; the level reached stays as it was.
    std::optional<DailyDate> daily;
    // Receives the layout (0-based) the DAILY button had the level manager spawn.
    int32_t* dailyLayout = nullptr;
};

// The scene every level is played in.
inline constexpr const char* kSimScene = "Main";

namespace engine {
class World;
namespace runtime {
class Runtime;
}
namespace input {
class InputSystem;
}
} // namespace engine

// The main scene built in a world of its own with every engine service, its first frame run (the
// save loaded), and level `level` started as the start screen's Play button starts it (0: none started).
class StartedLevel {
public:
    // With `firstFrame` false the scene is only loaded: no frame has run, no level is started. A
    // `stage` past 1 is flown as the stage selector enters it: a replay of the won level at that tier.
    StartedLevel(const engine::Content& content, int32_t level, uint64_t seed, bool firstFrame = true,
                 const std::optional<DailyDate>& daily = std::nullopt, int32_t stage = 1);
    ~StartedLevel();
    engine::World* world();
    engine::input::InputSystem* input();
    engine::runtime::Runtime* runtime();                // the engine's services the level runs in
    const std::string& error() const { return error_; } // empty when the level started

private:
    void PressPlay(const std::optional<DailyDate>& daily);
    struct Services;
    std::unique_ptr<Services> services_;
    std::string error_;
};

// How many level layouts the content's main scene lists; -1 when there is no main scene.
int32_t CountLevels(const engine::Content& content);

// Plays one level; `error` is set (and the outcome empty) when the scene cannot be started.
SimOutcome PlayLevel(const engine::Content& content, const SimLevelRun& run, std::string& error,
                     int32_t* levelPlayed = nullptr); // the level started, when given

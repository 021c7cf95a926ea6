#pragma once
// One level of the shipped content played headless: a world with the engine's services, the main
// scene built from the content, the level chosen and started as the map's play button starts it,
// then the pilot flies it to its end.

#include <cstdint>
#include <string>

#include "engine/content/Content.h"
#include "game/sim/Replay.h"
#include "game/sim/SimPilot.h"
#include "game/sim/SimSession.h"

struct SimLevelRun {
    int32_t level = 1;
    uint64_t seed = 0x5eed;
    double maxSeconds = 600;
    SimPilot* pilot = nullptr;
    ReplayRecord* record = nullptr;  // filled when given
};

// The scene every level is played in.
inline constexpr const char* kSimScene = "Main";

// How many level layouts the content's main scene lists; -1 when there is no main scene.
int32_t CountLevels(const engine::Content& content);

// Plays one level; `error` is set (and the outcome empty) when the scene cannot be started.
SimOutcome PlayLevel(const engine::Content& content, const SimLevelRun& run, std::string& error);

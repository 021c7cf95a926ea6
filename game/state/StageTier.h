#pragma once
// The six stages of a won level are tiers of its battlefield at rising difficulty: stage 1 is the
// level as first won, every stage after it gives the enemy more health, faster units and shorter
// waits, and pays more. One row per stage, in the level catalogue's `stageTiers` table; a stage the
// table has no row for is flown as the level itself.

#include <cstdint>

struct StageTier {
    float health = 1;    // enemy units' and bunkers' health, times this
    float unitSpeed = 1; // how fast units drive their roads, times this
    float delays = 1;    // units' waits before setting out and the level's authored moments, times this
    float reward = 1;    // what the win pays, times this
    bool operator==(const StageTier&) const = default;
};

// The stage being flown: the replayed stage of a won level, else 1 (the level's own first win).
int32_t PlayedStage();
// Its row of the catalogue's table; all ones when there is no catalogue or no row for it.
const StageTier& PlayedStageTier();
// A time scaled by the played stage's delays; a negative time (no clock) stays as it is.
float StageDelay(float seconds);

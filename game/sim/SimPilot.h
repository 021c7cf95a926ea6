#pragma once
// Who holds the stick in a headless run: nobody (idle), the autopilot, or a recorded run played
// back. A pilot answers once per physics step with the stick value that step reads as "Move", and
// once per frame whether it presses the big-bomb button.

#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class World;
}

class SimPilot {
public:
    virtual ~SimPilot() = default;
    // The stick for physics step `step` (counted from 0), each axis in -1..1.
    virtual engine::vec2 Stick(engine::World& world, int64_t step) = 0;
    // Whether the big-bomb button is pressed before frame `frame` runs.
    virtual bool PressBigBomb(engine::World& world, int64_t frame) = 0;
    // What the pilot is making for, in a few words, for the run's trace; empty when nothing.
    virtual std::string Intent() const { return {}; }
};

// No input at all: the level must never start, let alone be won.
class IdlePilot final : public SimPilot {
public:
    engine::vec2 Stick(engine::World&, int64_t) override { return {0, 0}; }
    bool PressBigBomb(engine::World&, int64_t) override { return false; }
};

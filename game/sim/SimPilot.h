#pragma once
// Who holds the stick in a headless run: nobody (idle), the autopilot, or a recorded run played
// back, or a play script's fingers. A pilot answers once per physics step with the stick value that step
// reads as "Move", and once per frame whether it presses the big-bomb button.

#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class World;
namespace input {
class InputSystem;
}
} // namespace engine

class SimPilot {
public:
    virtual ~SimPilot() = default;
    // The stick for physics step `step` (counted from 0), each axis in -1..1.
    virtual engine::vec2 Stick(engine::World& world, int64_t step) = 0;
    // Whether the big-bomb button is pressed before frame `frame` runs.
    virtual bool PressBigBomb(engine::World& world, int64_t frame) = 0;
    // Whether the pilot gives the stick's value itself. One that does not works the game's own
    // on-screen controls with fingers from `BeforeFrame`, and the stick reads what they send.
    virtual bool HoldsStick() const { return true; }
    // Before frame `frame` runs, counted as the world counts its frames (the scene's first is 1).
    virtual void BeforeFrame(engine::World&, engine::input::InputSystem&, int64_t /*frame*/) {}
    // What the pilot is making for, in a few words, for the run's trace; empty when nothing.
    virtual std::string Intent() const { return {}; }
};

// No input at all: the level must never start, let alone be won.
class IdlePilot final : public SimPilot {
public:
    engine::vec2 Stick(engine::World&, int64_t) override { return {0, 0}; }
    bool PressBigBomb(engine::World&, int64_t) override { return false; }
};

#pragma once
// A pilot that knows only what a new player sees: it flies toward whatever the tutorial's pointer
// stands over, takes the stick when the tutorial asks for the stick, presses BOMB when the tutorial
// asks for the big bomb, and with no hint showing flies to the nearest target the screen shows
// (an arrow at the screen's edge or the target itself), a red arrow before any other. It knows
// nothing of the layout: no roads, no volumes, no ground; the world's edge turns it back as it
// turns back a player.

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/sim/SimPilot.h"

class HintPilot final : public SimPilot {
public:
    float arriveSeconds = 0.3f; // the stick eases off this long before reaching the goal
    float bombRange = 4;        // with no hint asking, BOMB is pressed over a target this close

    engine::vec2 Stick(engine::World& world, int64_t step) override;
    bool PressBigBomb(engine::World& world, int64_t frame) override;
    void BeforeFrame(engine::World& world, engine::input::InputSystem& input, int64_t frame) override;
    std::string Intent() const override;

private:
    engine::Transform* Hinted(engine::World& world) const;
    engine::Transform* NearestShown(engine::vec2 here) const;

    int touchFrames_ = 0;                // where the thumb is in its touch of the stick
    engine::Ref<engine::Transform> aim_; // what the pilot flies to
    std::string why_;                    // what showed it the way
    engine::vec2 stick_{0, 0};
};

#pragma once
// A play script fed to the game frame by frame, as fingers and keys would give it: the window's
// loop and the headless sim play a script through this one feeder, so one script is one run of the
// game whichever of them plays it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/PlayScript.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Math.h"
#include "engine/platform/window/Key.h"
#include "game/sim/SimPilot.h"

namespace engine::input {
class InputSystem;
}

// The game's key for a window key; nothing for the keys the game does not know.
std::optional<engine::Key> GameKey(engine::platform::Key key);
std::optional<engine::platform::Key> KeyNamed(std::string_view name);
// Window pixels from the top left become the game's, from the bottom left.
engine::vec2 GamePoint(float x, float y);

class ScriptPlayer {
public:
    explicit ScriptPlayer(PlayScript script) : script_(std::move(script)) {}

    // Before game frame `frame` (counted from 1) runs: the tap and keys of the frame before are let
    // go, then this frame's steps go in. Pictures asked for in this frame are added to `shots`.
    void BeforeFrame(int64_t frame, engine::input::InputSystem& input, std::vector<std::string>* shots);
    const PlayScript& script() const { return script_; }

private:
    PlayScript script_;
    size_t next_ = 0;
    bool liftTap_ = false;
    engine::vec2 tapAt_{0, 0};
    std::vector<engine::Key> releaseKeys_;
};

// The sim's pilot for a play script: the script's fingers work the start screen, the stick and the
// buttons through the game's own input, from the scene's first frame.
class ScriptPilot final : public SimPilot {
public:
    explicit ScriptPilot(PlayScript script) : player_(std::move(script)) {}
    bool HoldsStick() const override { return false; }
    engine::vec2 Stick(engine::World&, int64_t) override { return {0, 0}; }
    bool PressBigBomb(engine::World&, int64_t) override { return false; }
    void BeforeFrame(engine::World&, engine::input::InputSystem& input, int64_t frame) override {
        player_.BeforeFrame(frame, input, nullptr);
    }

private:
    ScriptPlayer player_;
};

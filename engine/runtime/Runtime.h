#pragma once
// The engine put together: one world with every engine service joined to its frame loop in the
// right phases (input, physics, interface, value animations, particles, clip animations, sound
// time). The game, its
// tests and its tools all run on one of these, with or without a window.
//
//     engine::runtime::Runtime runtime({.headless = true, .seed = 7});
//     runtime.input().TouchDown(0, {360, 300});
//     runtime.Step();  // one frame of the fixed frame time

#include <cstdint>
#include <memory>

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"

namespace engine::runtime {

struct RuntimeOptions {
    bool headless = true;     // no window: the screen keeps its portrait phone size
    uint64_t seed = 0x5eed;   // the world's shared randomness
    float fixedFrameTime = 0; // > 0: every frame lasts this long whatever the clock says
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // --- Services ---------------------------------------------------------------------------------
    World& world() { return world_; }
    input::InputSystem& input() { return input_; }
    Physics& physics() { return physics_; }
    ParticleSimulation& particles() { return particles_; }
    ui::UiSystem& ui() { return ui_; }
    tween::TweenSystem& tweens() { return tweens_; }
    AnimationSystem& animations() { return animations_; }
    const RuntimeOptions& options() const { return options_; }

    // Joins a service of the game or the app (drawing, a sound switch) to a phase of every frame.
    void AddSystem(FramePhase phase, FrameSystem* system) { world_.AddSystem(phase, system); }

    // --- Frames -----------------------------------------------------------------------------------
    // Runs one frame of `realSeconds`, or of the fixed frame time when one is set.
    void Step(float realSeconds = 1.0f / 60);
    void Steps(int frames, float realSeconds = 1.0f / 60);

private:
    RuntimeOptions options_;
    World world_;
    AudioFrameSystem audioTime_;
    input::InputSystem input_;
    Physics physics_;
    ui::UiSystem ui_;
    tween::TweenSystem tweens_;
    ParticleSimulation particles_;
    AnimationSystem animations_;
};

} // namespace engine::runtime

#pragma once
// The shipped content folder, read once for every test of this program, with a small stand-in
// for the main scene (managers, catalogue, canvas, projectile pool, airship) added as a template,
// and a headless world that runs the services a level needs at 60 frames per second.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TweenSystem.h"

namespace shipped {

inline constexpr int kLevelCount = 12;
inline constexpr int kSensorLayer = 9;
inline constexpr int kBombLayer = 10;
inline constexpr int kBaseLayer = 13;

// The store with the harness compiled in; its errors are kept for the load test.
engine::Content& Store();
std::string LevelName(int number); // "Level01"

// --- A headless game --------------------------------------------------------------------------------
// Collects every warning and error the engine logs while it lives.
class Game {
public:
    Game();
    ~Game();
    engine::World world;
    engine::input::InputSystem input{world};
    engine::Physics physics{world};
    engine::ParticleSimulation particles{world};
    engine::tween::TweenSystem tweens{world};
    engine::AnimationSystem animation{world};
    std::vector<std::string> problems; // logged warnings and errors

    // Builds the harness, then spawns level `number` through the level manager.
    engine::GameObject* StartLevel(int number);
    void Seconds(double s);
};

} // namespace shipped

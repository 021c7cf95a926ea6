#pragma once
// A small battlefield built in code for the battle's tests: the game state, save manager (writing
// into a fresh folder), level catalogue, main canvas, sound managers and projectile pool; the
// airship with its detection volume; and helpers that add bunkers, buildings, gas tanks and enemy
// units under the front line. Frames run at 60 per second.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TweenSystem.h"
#include "game/airship/AimTarget.h"
#include "game/airship/AirshipController.h"
#include "game/airship/PlayerController.h"
#include "game/bullets/BulletPool.h"
#include "game/bunkers/BunkerController.h"
#include "game/bunkers/TurretController.h"
#include "game/canvas/MainCanvas.h"
#include "game/enemies/TargetController.h"
#include "game/front/ProgressBar.h"
#include "game/front/RoadBase.h"
#include "game/hud/PopupsController.h"
#include "game/save/SaveManager.h"
#include "game/sound/GroundSoundManager.h"
#include "game/state/GameManager.h"
#include "game/state/LevelsController.h"
#include "game/structures/BuidlingController.h"
#include "game/structures/Detector.h"
#include "game/structures/GasTank.h"

namespace test {

inline constexpr int kWalkingLayer = 8;
inline constexpr int kSensorLayer = 9; // detection volumes and blast zones
inline constexpr int kBombLayer = 10;

class Battle {
public:
    // `airshipAt`: where the airship hovers; the ground (a walking layer) lies below it.
    explicit Battle(engine::vec3 airshipAt = {0, 20, 0});
    ~Battle();

    testdata::TempFolder folder;
    engine::World world;
    engine::input::InputSystem input{world};
    engine::Physics physics{world};
    engine::ParticleSimulation particles{world};
    engine::tween::TweenSystem tweens{world};

    GameManager* game = nullptr;
    SaveManager* save = nullptr;
    LevelsController* levels = nullptr;
    MainCanvas* canvas = nullptr;
    BulletPool* pool = nullptr;
    ProgressBar* bar = nullptr;
    PopupsController* popups = nullptr;
    PlayerController* airship = nullptr;
    AimTarget* aim = nullptr;
    RoadBase* front = nullptr; // the level layout's root

    // --- Building the layout (call before the first frame) -------------------------------------------
    BunkerController* AddBunker(engine::vec3 at, float health, int garrison, int slotsPerSide = 4,
                                int sides = 1);
    BuidlingController* AddBuilding(engine::vec3 at, int32_t health = 3000);
    TargetController* AddUnit(engine::vec3 at, TargetType type, UnitType unitType = UnitType::Vehicle,
                              int muzzles = 1);
    GasTank* AddGasTank(engine::vec3 at, float health, engine::vec3 blastSize);

    // --- Running ----------------------------------------------------------------------------------
    void Frame() { world.RunFrame(1.0f / 60); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    std::filesystem::path SaveFile() const;
    bool SaveFileExists() const { return std::filesystem::exists(SaveFile()); }

    // The on-screen stick's value, as the floating stick sends it.
    void Stick(engine::vec2 v) { input.controls().SendValue("<Gamepad>/leftStick", v); }

    // Damage dealt to the airship since the start.
    float AirshipDamage() const { return airship->_health - airship->health; }

private:
    engine::GameObject* TargetObject(const std::string& name, engine::vec3 at, engine::vec3 size);
    std::vector<std::unique_ptr<engine::Template>> templates_;
    const engine::Template* Keep(std::unique_ptr<engine::Template> t) {
        templates_.push_back(std::move(t));
        return templates_.back().get();
    }
};

} // namespace test

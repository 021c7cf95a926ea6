#pragma once
// One turret slot of a bunker side: while a soldier mans it, it turns its barrels toward the
// airship and fires a rocket per muzzle whenever that soldier's countdown runs out.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Graphics.h"
#include "game/bunkers/SoldierController.h"
#include "game/bunkers/TurretClass.h"

class BunkerController;
class PlayerMuzzleFlash;

class TurretController : public engine::Component {
public:
    static constexpr int kFiringVariant = 1;

    // --- Fields, in declaration order -------------------------------------------------------------
    std::vector<TurretClass> turretClasses; // variant 1 is the one that fires
    float lookAtSpeed = 5;
    engine::Ref<engine::Transform> muzzlePos;
    engine::Ref<PlayerMuzzleFlash> playerMuzzleFlash;
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;
    engine::Ref<BunkerController> towerController;
    // The soldier manning the slot: its place in the owning bunker's garrison, set by the bunker in
    // every frame it mans the slot (-1: nobody yet).
    int soldierIndex = -1;
    SoldierController* soldierController() const;

    // --- Operations -------------------------------------------------------------------------------
    void Awaken(BunkerController* controller);
    TurretClass* GetTurret(); // variant 1, or nullptr when the slot has fewer variants
    void TurnOffAll();
    void TurnOffAllExcept(int value);
    void Aiming(const engine::Transform& targetToAttack);
    void Shooting(const engine::Transform& targetToAttack, float raycastLengt);
    void GrayAll(bool value);
    void GetExperince(float value);
    void RankUp();
};

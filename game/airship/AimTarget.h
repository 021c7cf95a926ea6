#pragma once
// The airship's detection volume: lists the living targets below the airship in order of entry,
// tints the aim sight red while the list is not empty, and drops a normal bomb on the oldest listed
// target at a fixed rhythm. Everything destroyed tells it to forget its collider.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Graphics.h"
#include "engine/physics/Collider.h"

class GameManager;
class PlayerController;

class AimTarget : public engine::Component {
public:
    // --- Fields, in declaration order -------------------------------------------------------------
    static engine::Ref<AimTarget> instance;
    engine::Material* _material = nullptr; // the aim sight
    std::vector<engine::Ref<engine::Collider>> buidlingControllers;
    engine::Ref<PlayerController> playerController;
    engine::Ref<GameManager> gameManager;
    float dur = 1;
    float fireRateTimer = 10;
    float _fireRateTimer = 10;
    float _weaponFireRate = 80;

    // --- Operations -------------------------------------------------------------------------------
    void RemoveObject(engine::Collider* target);
    void TargetDetected();
    void TargetOut();

    // --- Hooks ------------------------------------------------------------------------------------
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void TintSight(engine::Color color);
};

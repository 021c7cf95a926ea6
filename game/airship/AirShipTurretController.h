/*
 * Declares the turret component, which runs Aiming from its own per-frame update and publishes
 * itself through a static instance set on creation.
 */
#pragma once
// The airship's gun turret: turns toward the nearest front-line target within its range and fires
// pooled bullets from all its barrels at a fixed rhythm.

#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/graphics/Graphics.h"
#include "game/state/Enums.h"

class AirshipController;
class PlayerMuzzleFlash;

class AirShipTurretController : public engine::Component {
public:
    // --- Fields, in declaration order -------------------------------------------------------------
    static engine::Ref<AirShipTurretController> instance;
    WeaponType _weaponType = WeaponType::Rifle;
    engine::Ref<engine::Animation> turretAnimation;
    engine::Ref<engine::Transform> turretBarrel;
    float lookAtSpeed = 5;
    engine::Ref<engine::Transform> targetToAttack;
    int32_t aimTargetLayers = -1;
    engine::Color _color = engine::Color::White();
    engine::Ref<engine::Transform> aimSight;
    std::vector<engine::Ref<engine::Transform>> aimBarrels;
    float _damage = 1;
    // Timer units counted off per second, replaced by the unit data's rate when that is found. At
    // 80 a timer of 10 runs out in 0.125 seconds.
    float _weaponFireRate = 80;
    float fireRateTimer = 10;
    // The full interval that fireRateTimer is set back to after a salvo; OnStart and Awaken copy
    // it from there.
    float _fireRateTimer = 10;
    engine::TemplateRef muzzleFlash;
    // Gathered once in OnStart; an entry can go null later, so GrayAll tests each before tinting
    // it.
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;
    engine::Ref<AirshipController> towerController;
    engine::Ref<PlayerMuzzleFlash> playerMuzzleFlash;
    float ShotingMaxDistance = 50;

    // --- Operations -------------------------------------------------------------------------------
    void Aiming();
    void Awaken(AirshipController* controller);
    void GrayAll(bool value);

    // --- Hooks ------------------------------------------------------------------------------------
    void OnCreate() override { instance = this; }
    void OnStart() override;
    void OnUpdate() override { Aiming(); }

private:
    void LoadFireRate();
};

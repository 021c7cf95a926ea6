#pragma once
// An enemy bunker: mans the side facing the airship with its garrison while the airship is within
// the level's bunker distance, and those slots fire rockets at it. Bombs and bullets wreck it; it
// can also heal over time, be revived, be unlocked with a hop and blink its outline.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/graphics/Graphics.h"
#include "game/bunkers/SoldierController.h"
#include "game/bunkers/TurretClass.h"

class BunkerLineController;
class Outline;
class PlayerLaserBullet;
class TurretController;

class BunkerController : public engine::Component {
public:
    static constexpr float kHealDelay = 3;       // seconds after HealPlayer before healing shows
    static constexpr float kHealInterval = 0.5f; // one heal tick of 1 % of full health
    static constexpr float kHealStep = 0.01f;

    // --- Fields, in declaration order -------------------------------------------------------------
    std::vector<SoldierController> soldierControllers; // soldier i mans slot i of the facing side
    std::vector<TurretCollectionClass> turretCollectionClass;
    engine::vec3 originalPos{0, 0, 0};
    engine::Ref<BunkerLineController> bunkerLineController;
    float health = 1000;
    float _health = 1000;
    bool isDestroyed = false;
    engine::Ref<engine::GameObject> original;
    engine::Ref<engine::GameObject> destored;
    float _HealTime = 0;
    engine::RoutineHandle healMe;
    engine::vec3 UiLineOffset{0, 6, 0};
    std::vector<engine::Ref<Outline>> outlines;
    engine::RoutineHandle _playRocketSound;
    // Every projectile this bunker's slots have launched (each root once); a fallen bunker takes
    // those still flying on its behalf out of the sky.
    std::vector<engine::Ref<PlayerLaserBullet>> playerLaserBullets;
    bool gameOver = false;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    engine::RoutineHandle _tint;

    // --- Hits and destruction -----------------------------------------------------------------------
    bool GetShot(float damage); // true when destroyed after the hit
    void DestroyBunker(bool giveReward);
    void CheckUnlockability();
    void UnlockBunker();
    void ReviveBunker();

    // --- Healing ----------------------------------------------------------------------------------
    void HealPlayer();
    bool isHealthFull() const { return health == _health; }
    bool Heal();

    // --- Garrison -----------------------------------------------------------------------------------
    void ActivateTowerInFiled(const SoldierController& soldier);
    void ActivateTower(const SoldierController& soldier);
    void RemoveMember(const SoldierController& soldier);
    void SnapToOrigins();

    // --- Slots and sounds ---------------------------------------------------------------------------
    void PlaySound(); // a rocket fired; at most one rocket sound per second
    void RecordFiredProjectile(PlayerLaserBullet* bullet);
    void HasMatch(); // blinks the outlines

    // --- Hooks ------------------------------------------------------------------------------------
    void OnStart() override;
    void OnLateUpdate() override;

private:
    void SetBunkerLine();
    void WorldSpaceUi();
    void ApplyTween();
    TurretCollectionClass& GetClosest(const engine::Transform& target);
    void UpdateTurrets();
    void SetOutlines(bool on);
    engine::Routine HitFlash();
    engine::Routine HealRoutine();
    engine::Routine Blink(float step);
    engine::Routine RocketSoundThrottle();

    std::vector<TurretController*> manned_; // reused every frame
};

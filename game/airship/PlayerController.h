#pragma once
// The player's airship: the variant flown and its speed, health and health bar, the three touch
// control schemes (only the joystick moves it), the bombs it drops, and its side of the end of a
// level - destroyed, the level is lost; no target left on the front line, it pays and wins.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/input/Controls.h"
#include "engine/physics/Rigidbody.h"
#include "game/airship/AirshipController.h"
#include "game/state/Enums.h"
#include "game/state/VariablesExtensions.h"

class HealthBar;

class PlayerController : public engine::Component {
public:
    static constexpr float kBarHeight = 4; // the bar floats this far above the airship

    // --- Fields, in declaration order -------------------------------------------------------------
    static engine::Ref<PlayerController> instance;
    std::vector<AirShips> airShips; // indexed by AirShipType
    AirShipType airShipType = AirShipType::Type1;
    VariablesExtensions::ControlType controlType = VariablesExtensions::ControlType::Drag;
    bool isTouched = false;
    engine::Ref<engine::input::PlayerInput> playerInput; // supplies the "Move" action
    bool canMove = false;
    float rotationSpeed = 5;
    engine::Ref<engine::Transform> lookAt;
    engine::Ref<engine::Transform> playerGroundSight;
    int32_t walkingLayers = -1; // layer mask of the ground the airship may fly over
    engine::TemplateRef bigBomb;
    float health = 100;
    float _health = 100;
    float playerSpeed = 4;
    engine::Ref<engine::Transform> characterHolder;
    engine::Ref<engine::Rigidbody> Rb;
    engine::Ref<HealthBar> healthBar;
    bool isDead = false;
    int32_t WiningReward = 500;
    engine::Ref<engine::GameObject> Explosion;

    // --- Level start and end ------------------------------------------------------------------------
    void Starter();
    bool GetShot(float damage); // true when the airship is dead after the hit
    void Die(bool giveReward);
    void playerLost();
    // Why the level was lost, noted by whoever calls playerLost (the first cause stands): the failure
    // report of headless runs reads it.
    enum class LossCause : int32_t {
        None,
        AirshipDestroyed,
        Lives,
        Base,
        EnemyPassed,
        KillerVolume,
        Unflown
    };
    LossCause lossCause = LossCause::None;
    void NoteLossCause(LossCause cause);
    void PlayerWon(); // the win routine: 1 s later the reward and the win

    // --- Nobody at the stick ----------------------------------------------------------------------
    // An airship nobody steers earns nothing and is lost: the base's towers pay only while it has been
    // steered within the last `flownSeconds`, and after `unflownLoseSeconds` of play without a touch
    // of the stick the level is lost. Time with the controls taken away (a lesson's card) is not counted.
    float flownSeconds = 4;
    float unflownLoseSeconds = 60;
    float unflownFor = 0; // seconds of play since the stick was last deflected
    bool Flown() const { return unflownFor < flownSeconds; }
    void Steered() { unflownFor = 0; }

    // --- Variant and speed --------------------------------------------------------------------------
    void LoadAirShip();
    void SetAirShip(AirShipType NewAirShipType);
    AirshipController* GetAirShip() const; // nullptr when the variant list has no such entry
    void LoadPlayerSpeed();
    void SetPlayerSpeed(float NewSpeed);
    void SetBombPowerLevel() {}
    void SetHealth();

    // --- Bombs ------------------------------------------------------------------------------------
    engine::GameObject* CreateBomb(const engine::TemplateRef& bombTemplate);
    void CreateNormalBomb(engine::Transform* target);
    void CreateBigBomb();

    // --- Controls (public for tests and tools) -------------------------------------------------------
    void DragControls();
    void TapControls();
    void JoystickControls();
    void CastGroundRay();

    // --- Hooks ------------------------------------------------------------------------------------
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine won();
    void CountUnflown();
    const AirShips* CurrentAirShip() const;
    bool InputEnabled() const;
};

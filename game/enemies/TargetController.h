#pragma once
// An enemy unit (rifle and rocket infantry, humvees, tanks, artillery, helicopters, large boats):
// takes its statistics from the catalogue raised by its wave bonus, waits and then follows its
// road, turns its turret toward the airship (or the home base) and fires volleys of pooled
// projectiles by its kind's weapon; bombs, projectiles and blasts kill it.

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/bunkers/TurretClass.h"
#include "game/state/Enums.h"

class HealthBar;
class PathFollower;
class PlayerMuzzleFlash;

class TargetController : public engine::Component {
public:
    static constexpr float kBarHeight = 4; // above the unit, plus its own size

    // --- Fields, in declaration order -------------------------------------------------------------
    TargetType targetType = TargetType::SoliderAk47;
    UnitType unitType = UnitType::Vehicle;
    engine::Ref<engine::Animator> _animation;
    TurretClass turretClass;
    float ShotingMaxDistance = 75;
    float fireRateTimer = 10;
    float _fireRateTimer = 10;
    float lookAtSpeed = 5;
    float damage = 0;
    engine::Ref<HealthBar> healthBar;
    float _weaponFireRate = 80;
    engine::Ref<PlayerMuzzleFlash> playerMuzzleFlash;
    float health = 0;
    float _health = 0;
    bool isDead = false;
    engine::Ref<engine::GameObject> original;
    engine::Ref<engine::GameObject> destored;
    bool attackingBase = false;
    float waveBouns = 0;
    engine::Ref<PathFollower> pathFollower;
    float waitAndFollow = 2; // below 0: waits for its wave (StartFollowing) instead of a time
    bool CanFight = true;

    // --- Operations -------------------------------------------------------------------------------
    void SetType();
    void SetHealth();
    void SetIdentity();
    bool GetShot(float damage); // true when the unit is dead after the hit
    void Die(bool giveReward);
    void SwitchToBase(engine::Transform* tar);
    void EnableInfentaryAttack();
    void StartFollowing(); // sets out along the road now: a wave released by the level's moment
    void GameOver();

    // --- Hooks ------------------------------------------------------------------------------------
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine FollowAfterWait();
    engine::Transform* CurrentTarget() const;
    void Aiming();
    void FireShot(size_t muzzle);
};

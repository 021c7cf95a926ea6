#include "game/enemies/TargetController.h"

#include <algorithm>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/OffScreenIndicator.h"
#include "game/airship/AimTarget.h"
#include "game/airship/PlayerController.h"
#include "game/base/BaseBuildlings.h"
#include "game/bullets/BulletController.h"
#include "game/bullets/BulletPool.h"
#include "game/bullets/PlayerMuzzleFlash.h"
#include "game/bullets/ShootingProtocol.h"
#include "game/enemies/HealthBar.h"
#include "game/enemies/PathFollower.h"
#include "game/front/RoadBase.h"
#include "game/hud/WorldWidgets.h"
#include "game/sound/FeedbacksController.h"
#include "game/sound/GroundSoundManager.h"
#include "game/state/GameManager.h"
#include "game/state/LevelsController.h"
#include "game/state/StageTier.h"
#include "game/structures/Damage.h"
#include "game/tutorial/MarchGate.h"

SKY_REGISTER_COMPONENT(TargetController) {
    r.Field("targetType", &TargetController::targetType);
    r.Field("unitType", &TargetController::unitType);
    r.Field("_animation", &TargetController::_animation);
    r.Field("turretClass", &TargetController::turretClass);
    r.Field("fireRateTimer", &TargetController::fireRateTimer);
    r.Field("original", &TargetController::original);
    r.Field("destored", &TargetController::destored);
    r.Field("waveBouns", &TargetController::waveBouns);
    r.Field("pathFollower", &TargetController::pathFollower);
    r.Field("waitAndFollow", &TargetController::waitAndFollow);
    r.Field("CanFight", &TargetController::CanFight);
    r.Action("SetIdentity", &TargetController::SetIdentity);
    r.Action("Die", &TargetController::Die);
    r.Action("EnableInfentaryAttack", &TargetController::EnableInfentaryAttack);
    r.Action("StartFollowing", &TargetController::StartFollowing);
    r.Action("GameOver", &TargetController::GameOver);
}

// --- Set-up ---------------------------------------------------------------------------------------------

void TargetController::OnStart() {
    // fireRateTimer counts down, so its authored value is kept here to reload it; that value is
    // also the delay before the first volley.
    _fireRateTimer = fireRateTimer;
    if (turretClass.muzzleFlash && !turretClass.aimBarrels.empty() && turretClass.aimBarrels.front()) {
        engine::GameObject* flash =
            engine::Instantiate(*turretClass.muzzleFlash.ptr, turretClass.aimBarrels.front().Get());
        playerMuzzleFlash = flash ? flash->GetComponent<PlayerMuzzleFlash>() : nullptr;
    }
    // A unit that appears after the level is decided has its animation switched off at once; the
    // rest of the set-up still runs.
    if (GameManager* game = GameManager::instance.Get(); game && (game->hasLost || game->hasWon)) GameOver();
    SetType();
    SetHealth();
    StartRoutine(FollowAfterWait());
}

engine::Routine TargetController::FollowAfterWait() {
    if (waitAndFollow < 0) co_return; // its wave sets it going
    co_await engine::Wait{StageDelay(waitAndFollow)};
    if (MarchGate::Holding()) co_await engine::WaitUntil([] { return !MarchGate::Holding(); });
    StartFollowing();
}

void TargetController::StartFollowing() {
    if (isDead) return;
    if (pathFollower) pathFollower->enabled(true);
}

void TargetController::SetType() {
    LevelsController* levels = LevelsController::instance.Get();
    if (const EnemiesData* row = levels ? levels->GetEnemyUnitData(targetType) : nullptr) {
        health = static_cast<float>(row->health);
        damage = row->damage;
        ShotingMaxDistance = row->ShotingMaxDistance;
        lookAtSpeed = row->lookAtSpeed;
        _weaponFireRate = row->FireRate;
    }
    gameObject().SetActive(true);
    // A harder stage of a won level brings tougher units.
    health = WholeDamageF((health + waveBouns * health) * PlayedStageTier().health);
    _health = health;
}

void TargetController::SetHealth() {
    LevelsController* levels = LevelsController::instance.Get();
    healthBar = levels ? CreateWorldWidgetOf<HealthBar>(levels->unitsHealthBar, false) : nullptr;
}

void TargetController::SetIdentity() {
    SetType();
    SetHealth();
}

void TargetController::GameOver() {
    if (_animation) _animation->enabled(false);
}

void TargetController::OnLateUpdate() {
    if (!healthBar) return;
    // The height grows with the unit's x scale: a scale of 1 puts the bar 5 above the unit's
    // position.
    float above = transform().localScale().x + kBarHeight;
    PlaceWorldWidget(&healthBar->gameObject(), transform().position() + engine::vec3(0, above, 0));
}

void TargetController::OnDestroy() {
    // The bar is an object of its own and has to be removed explicitly. After Die the reference is
    // already null and nothing happens here.
    if (healthBar) engine::Destroy(&healthBar->gameObject());
}

// --- Hits and death -------------------------------------------------------------------------------------

bool TargetController::GetShot(float hit) {
    // A further hit on a dead unit changes nothing and still reports it dead.
    if (isDead) return true;
    health -= WholeDamageF(hit);
    // Die clears healthBar, so a killing hit skips the bar update below.
    if (health <= 0) Die(true);
    if (healthBar) {
        healthBar->gameObject().SetActive(true);
        // The bar works in shares of full health: a hit of 30 on a unit with 120 moves it by
        // -0.25.
        healthBar->ChangeHealth(-hit / _health);
    }
    // A unit once hit is no longer pointed at from the screen's edge.
    if (auto* indicator = GetComponent<engine::ui::OffScreenIndicator>()) indicator->enabled(false);
    return isDead;
}

void TargetController::Die(bool) {
    if (isDead) return;
    // Set before the other steps, so a call that comes back here while they run returns at once.
    isDead = true;
    // Stop works apart from the enabled state. A unit killed during its opening wait therefore
    // stays put even though FollowAfterWait still enables the follower.
    if (pathFollower) pathFollower->Stop = true;
    if (auto* indicator = GetComponent<engine::ui::OffScreenIndicator>()) indicator->enabled(false);
    if (GroundSoundManager* sound = GroundSoundManager::Instance.Get()) sound->PlayExplosion();
    if (AimTarget* aim = AimTarget::instance.Get()) aim->RemoveObject(GetComponent<engine::BoxCollider>());
    // Infantry keep their model and play a death animation; other units hide `original` and show
    // `destored`.
    if (unitType == UnitType::Infantry) {
        if (_animation) _animation->SetTrigger("isDead");
    } else {
        if (destored) destored->SetActive(true);
        if (original) original->SetActive(false);
    }
    if (FeedbacksController* feedback = FeedbacksController::instance.Get())
        feedback->PlayCameraShakeEffect(true);
    // This can end the level: the front declares the win when its list of targets becomes empty.
    if (RoadBase* front = RoadBase::instance.Get()) front->RemoveObject(&transform());
    if (healthBar) {
        engine::Destroy(&healthBar->gameObject());
        healthBar = nullptr;
    }
}

// --- Base attack ----------------------------------------------------------------------------------------

void TargetController::SwitchToBase(engine::Transform*) {
    // Other unit types ignore this call and join the attack through EnableInfentaryAttack, which
    // also turns their model.
    if (unitType == UnitType::Vehicle) attackingBase = true;
}

void TargetController::EnableInfentaryAttack() {
    if (_animation)
        _animation->transform().Rotate(engine::vec3(0, 1, 0),
                                       targetType == TargetType::SoliderAk47 ? 45.0f : 20.0f, false);
    attackingBase = true;
}

// --- Fighting -------------------------------------------------------------------------------------------

void TargetController::OnUpdate() {
    // Vehicles fight from the start; other units only once attackingBase is set.
    if (isDead || !CanFight || !(unitType == UnitType::Vehicle || attackingBase)) return;
    Aiming();
}

engine::Transform* TargetController::CurrentTarget() const {
    // Against the base, the first building still standing; when none is left the level is lost.
    if (attackingBase) {
        BaseBuildlings* base = BaseBuildlings::instance.Get();
        return base ? base->GetBuildingToAttack() : nullptr;
    }
    PlayerController* airship = PlayerController::instance.Get();
    return airship ? &airship->transform() : nullptr;
}

void TargetController::Aiming() {
    engine::Transform* target = CurrentTarget();
    if (!target) return;
    // Out of range, neither the turret nor the fire timer moves, so a reload under way resumes
    // when the target is back in range. The negated comparison also returns when the distance is
    // not a number.
    if (!(glm::distance(transform().position(), target->position()) < ShotingMaxDistance)) return;

    float dt = engine::time::Delta();
    if (engine::Transform* barrel = turretClass.turretBarrel.Get())
        turretClass.aim.Turn(*barrel, target->position(), std::clamp(dt * lookAtSpeed, 0.0f, 1.0f));
    // The timer is not in seconds: it falls by _weaponFireRate each second, so 10 at a rate of 80
    // lasts 0.125 s.
    if (fireRateTimer > 0) fireRateTimer -= _weaponFireRate * dt;
    if (fireRateTimer > 0) return;
    // The muzzles are all tried in the same frame. The reload sits inside the loop, so a turret
    // without muzzles never reloads and just finds nothing to fire.
    for (size_t i = 0; i < turretClass.aimBarrels.size(); ++i) {
        FireShot(i);
        fireRateTimer = _fireRateTimer;
    }
}

void TargetController::FireShot(size_t muzzle) {
    if (targetType == TargetType::Helicopter) return; // it watches; it never fires
    engine::Transform* barrel = turretClass.aimBarrels[muzzle].Get();
    BulletPool* pool = BulletPool::instance.Get();
    // The pool is asked only when the barrel exists, so no projectile is taken that could not be
    // placed.
    engine::GameObject* root = pool && barrel ? pool->GetAiPooledObject() : nullptr;
    if (!root) return;
    if (playerMuzzleFlash) playerMuzzleFlash->Play();
    bool rifle = targetType == TargetType::SoliderAk47 || targetType == TargetType::Hmvee;
    // Each shot starts at its own barrel, but they all share the sight's rotation, so a volley
    // flies in parallel. Without a sight the identity rotation is used.
    engine::quat sight = turretClass.aimSight ? turretClass.aimSight->rotation() : engine::QuatIdentity();
    BulletController* shot =
        LaunchProjectile(*root, barrel->position(), sight, rifle ? ShotKind::Bullet : ShotKind::Rocket, this);
    // The sounds and animations below do not depend on `shot`; they play even when the launch
    // returned null.
    GroundSoundManager* sound = GroundSoundManager::Instance.Get();

    if (targetType == TargetType::SoliderAk47) {
        if (shot) {
            shot->Damage = damage;
            shot->BulletActivation();
            // A rifle squad's volley: only the first muzzle's bullet can hurt.
            if (muzzle > 0) shot->_canHit = false;
        }
        if (_animation) _animation->SetBool("isShooting", true);
    } else if (targetType == TargetType::Hmvee) {
        if (shot) {
            shot->Damage = damage;
            shot->BulletActivation();
        }
        if (sound) sound->PlayhmveeShot();
        if (turretClass.turretAnimation) turretClass.turretAnimation->Play();
    } else {
        if (shot) {
            shot->SetColor(targetType == TargetType::TankMulti ? shot->SuperColor : shot->normalColor);
            shot->Damage = damage;
            shot->BulletActivation();
        }
        if (sound) sound->PlayRocketShot();
        // The animator's trigger is used only when there is no turret animation.
        if (turretClass.turretAnimation)
            turretClass.turretAnimation->Play();
        else if (_animation)
            _animation->SetTrigger("isShooting");
    }
}

#include "game/airship/AirShipTurretController.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "game/airship/AirshipController.h"
#include "game/bullets/BulletController.h"
#include "game/bullets/BulletPool.h"
#include "game/bullets/PlayerMuzzleFlash.h"
#include "game/bullets/ShootingProtocol.h"
#include "game/front/RoadBase.h"
#include "game/state/GameManager.h"
#include "game/state/LevelsController.h"

engine::Ref<AirShipTurretController> AirShipTurretController::instance;

SKY_REGISTER_COMPONENT(AirShipTurretController) {
    r.Field("_weaponType", &AirShipTurretController::_weaponType);
    r.Field("turretAnimation", &AirShipTurretController::turretAnimation);
    r.Field("turretBarrel", &AirShipTurretController::turretBarrel);
    r.Field("lookAtSpeed", &AirShipTurretController::lookAtSpeed);
    r.Field("aimSight", &AirShipTurretController::aimSight);
    r.Field("aimBarrels", &AirShipTurretController::aimBarrels);
    r.Field("_damage", &AirShipTurretController::_damage);
    r.Field("fireRateTimer", &AirShipTurretController::fireRateTimer);
    r.Field("muzzleFlash", &AirShipTurretController::muzzleFlash);
    r.Field("ShotingMaxDistance", &AirShipTurretController::ShotingMaxDistance);
    r.Action("Aiming", &AirShipTurretController::Aiming);
    r.Action("GrayAll", &AirShipTurretController::GrayAll);
}

// The rate comes from the Hmvee row of the unit data; without a LevelsController or such a row the
// present rate stays.
void AirShipTurretController::LoadFireRate() {
    LevelsController* levels = LevelsController::instance.Get();
    if (const EnemiesData* row = levels ? levels->GetEnemyUnitData(TargetType::Hmvee) : nullptr)
        _weaponFireRate = row->FireRate;
}

void AirShipTurretController::OnStart() {
    if (muzzleFlash && !aimBarrels.empty() && aimBarrels.front()) {
        engine::GameObject* flash = engine::Instantiate(*muzzleFlash.ptr, aimBarrels.front().Get());
        playerMuzzleFlash = flash ? flash->GetComponent<PlayerMuzzleFlash>() : nullptr;
    }
    // Emptied first so that running this again would not list renderers twice; GrayAll tints this
    // list.
    renderers.clear();
    std::vector<engine::MeshRenderer*> found;
    gameObject().GetComponentsInChildren(found);
    for (engine::MeshRenderer* r : found) renderers.emplace_back(r);
    _fireRateTimer = fireRateTimer;
    LoadFireRate();
}

void AirShipTurretController::Awaken(AirshipController* controller) {
    towerController = controller;
    _fireRateTimer = fireRateTimer;
    LoadFireRate();
}

void AirShipTurretController::GrayAll(bool value) {
    for (auto& r : renderers)
        if (r) r->material().SetColor("_BaseColor", value ? engine::Color::Grey() : engine::Color::White());
}

void AirShipTurretController::Aiming() {
    // The gun is silent once the level has ended, won or lost.
    if (GameManager* game = GameManager::instance.Get(); game && game->LevelOver()) return;
    RoadBase* front = RoadBase::instance.Get();
    engine::Transform* target =
        front ? front->GetSomethingToAttack(&transform(), ShotingMaxDistance) : nullptr;
    if (!target) return;

    float dt = engine::time::Delta();
    if (turretBarrel) {
        engine::quat look = engine::LookRotation(target->position() - turretBarrel->position());
        turretBarrel->SetRotation(
            engine::Slerp(turretBarrel->rotation(), look, std::clamp(dt * lookAtSpeed, 0.0f, 1.0f)));
    }
    if (fireRateTimer > 0) fireRateTimer -= _weaponFireRate * dt;
    if (fireRateTimer > 0) return;

    BulletPool* pool = BulletPool::instance.Get();
    engine::quat sight = aimSight ? aimSight->rotation() : engine::QuatIdentity();
    for (const auto& barrel : aimBarrels) {
        engine::GameObject* root = pool && barrel ? pool->GetPlayerPooledObject() : nullptr;
        if (root) {
            if (playerMuzzleFlash) playerMuzzleFlash->Play();
            if (BulletController* shot =
                    LaunchProjectile(*root, barrel->position(), sight, ShotKind::Bullet, this)) {
                shot->Damage = _damage;
                shot->BulletActivation();
            }
            if (turretAnimation) turretAnimation->Play();
        }
        fireRateTimer = _fireRateTimer;
    }
}

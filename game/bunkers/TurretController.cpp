/*
 * Runs one turret slot on behalf of the bunker that owns it. Awaken has to come first: it stores
 * the owner, builds the muzzle flashes and gathers the renderers that GrayAll tints. After that,
 * Aiming turns the barrels and Shooting runs the countdown held by the manning soldier, who is
 * looked up in the owner's garrison on each use. Rockets come from the shared pool and are
 * reported back to the bunker, and rank gained through experience is stored on the soldier, not on
 * the slot.
 */
#include "game/bunkers/TurretController.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "game/bullets/BulletController.h"
#include "game/bullets/BulletPool.h"
#include "game/bullets/PlayerLaserBullet.h"
#include "game/bullets/PlayerMuzzleFlash.h"
#include "game/bullets/ShootingProtocol.h"
#include "game/bunkers/BunkerController.h"

SKY_REGISTER_COMPONENT(TurretController) {
    r.Field("turretClasses", &TurretController::turretClasses);
    r.Field("lookAtSpeed", &TurretController::lookAtSpeed);
    r.Field("muzzlePos", &TurretController::muzzlePos);
    r.Action("TurnOffAll", &TurretController::TurnOffAll);
    r.Action("TurnOffAllExcept", &TurretController::TurnOffAllExcept);
    r.Action("GrayAll", &TurretController::GrayAll);
    r.Action("GetExperince", &TurretController::GetExperince);
    r.Action("RankUp", &TurretController::RankUp);
}

// Resolves the index afresh on each call because the garrison is a vector whose elements can move
// or disappear. Callers should not keep the pointer across a change to the garrison. The negative
// test comes before the cast, which would turn -1 into a huge index.
SoldierController* TurretController::soldierController() const {
    BunkerController* bunker = towerController.Get();
    if (!bunker || soldierIndex < 0 || static_cast<size_t>(soldierIndex) >= bunker->soldierControllers.size())
        return nullptr;
    return &bunker->soldierControllers[static_cast<size_t>(soldierIndex)];
}

void TurretController::Awaken(BunkerController* controller) {
    towerController = controller;
    for (TurretClass& variant : turretClasses) {
        if (!variant.muzzleFlash || variant.aimBarrels.empty() || !variant.aimBarrels.front()) continue;
        engine::GameObject* flash =
            engine::Instantiate(*variant.muzzleFlash.ptr, variant.aimBarrels.front().Get());
        playerMuzzleFlash = flash ? flash->GetComponent<PlayerMuzzleFlash>() : nullptr;
        // The flash stays parented to the first muzzle, but takes the pose of muzzlePos when one
        // is set.
        if (flash && muzzlePos)
            flash->transform().SetPositionAndRotation(muzzlePos->position(), muzzlePos->rotation());
    }
    // Cleared first so a repeated call does not list a renderer twice. Gathering after the flashes
    // are built also picks up renderers they add beneath this object.
    renderers.clear();
    std::vector<engine::MeshRenderer*> found;
    gameObject().GetComponentsInChildren(found);
    for (engine::MeshRenderer* r : found) renderers.emplace_back(r);
}

TurretClass* TurretController::GetTurret() {
    return turretClasses.size() > kFiringVariant ? &turretClasses[kFiringVariant] : nullptr;
}

void TurretController::TurnOffAll() {
    for (TurretClass& variant : turretClasses)
        if (variant.turretBarrel) variant.turretBarrel->gameObject().SetActive(false);
}

// A value that matches no index, such as -1, hides every variant that has a barrel.
void TurretController::TurnOffAllExcept(int value) {
    for (size_t i = 0; i < turretClasses.size(); ++i)
        if (turretClasses[i].turretBarrel)
            turretClasses[i].turretBarrel->gameObject().SetActive(static_cast<int>(i) == value);
}

void TurretController::Aiming(const engine::Transform& targetToAttack) {
    // The share of the turn made this frame: at speed 5 and a 0.02 s frame it is 0.1. The cap of 1
    // keeps a frame longer than 0.2 s from turning past the target.
    float t = std::min(1.0f, engine::time::Delta() * lookAtSpeed);
    for (TurretClass& variant : turretClasses) {
        if (engine::Transform* barrel = variant.turretBarrel.Get())
            variant.aim.Turn(*barrel, targetToAttack.position(), t);
    }
}

void TurretController::Shooting(const engine::Transform&, float) {
    SoldierController* s = soldierController();
    TurretClass* variant = GetTurret();
    if (!s || !variant) return;
    // The fire rate scales how fast the countdown runs: a timer of 10 at rate 5 reaches zero after
    // 2 seconds. A rate of 0 never gets there.
    if (s->fireRateTimer > 0) s->fireRateTimer -= s->_weaponFireRate * engine::time::Delta();
    if (s->fireRateTimer > 0) return;

    BulletPool* pool = BulletPool::instance.Get();
    BunkerController* bunker = towerController.Get();
    engine::quat sight = variant->aimSight ? variant->aimSight->rotation() : engine::QuatIdentity();
    for (const auto& muzzle : variant->aimBarrels) {
        // An empty muzzle or a pool with nothing to give skips this rocket, while the other
        // muzzles still get their try.
        engine::GameObject* root = pool && muzzle ? pool->GetAiPooledObject() : nullptr;
        if (root) {
            if (playerMuzzleFlash) playerMuzzleFlash->Play();
            BulletController* rocket =
                LaunchProjectile(*root, muzzle->position(), sight, ShotKind::Rocket, bunker);
            if (bunker) bunker->RecordFiredProjectile(root->GetComponent<PlayerLaserBullet>());
            if (rocket) {
                rocket->SetColor(s->lvl == SoldierController::kTopRank ? rocket->SuperColor
                                                                       : rocket->normalColor);
                // Colour and damage are written on each launch, before activation, because a
                // pooled rocket may still hold the values of an earlier shot.
                rocket->Damage = s->_Damage;
                rocket->BulletActivation();
            }
            if (bunker) bunker->PlaySound();
        }
        // Reset even when no rocket was launched, so a failed shot waits out a full countdown
        // before the next try.
        s->fireRateTimer = s->_fireRateTimer;
    }
    if (variant->turretAnimation) variant->turretAnimation->Play();
}

void TurretController::GrayAll(bool value) {
    // Turning the gray off sets plain white, not a remembered colour.
    for (auto& r : renderers)
        if (r) r->material().SetColor("_BaseColor", value ? engine::Color::Grey() : engine::Color::White());
}

void TurretController::GetExperince(float value) {
    TurretClass* variant = GetTurret();
    if (!variant) return;
    variant->XP += value;
    if (variant->XP >= 1) {
        RankUp();
        // Progress beyond the threshold is dropped: 0.9 plus 0.3 gives one rank and leaves 0, not
        // 0.2. At top rank the progress still returns to 0.
        variant->XP = 0;
    }
}

void TurretController::RankUp() {
    SoldierController* s = soldierController();
    if (s && s->lvl != SoldierController::kTopRank) s->lvl += 1;
}

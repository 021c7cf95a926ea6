/*
 * Times a projectile's flight and turns its particle collisions into damage. BulletActivation
 * starts Life, which takes the root out of the pool, waits, then lists and hides it again. _canHit
 * links the two halves: a collision spends it and the end of the life restores it.
 */
#include "game/bullets/BulletController.h"

#include "engine/core/Reflect.h"
#include "game/airship/PlayerController.h"
#include "game/bullets/BulletPool.h"
#include "game/bullets/HitOrder.h"
#include "game/bullets/PlayerLaserBullet.h"
#include "game/structures/DamagableBuilding.h"

SKY_REGISTER_COMPONENT(BulletController) {
    r.Field("AiBullet", &BulletController::AiBullet);
    r.Field("Damage", &BulletController::Damage);
    r.Field("_canHit", &BulletController::_canHit);
    r.Field("_particleSystem", &BulletController::_particleSystem);
    r.Field("playerLaserBullet", &BulletController::playerLaserBullet);
    r.Field("normalColor", &BulletController::normalColor);
    r.Field("SuperColor", &BulletController::SuperColor);
    r.Action("BulletActivation", &BulletController::BulletActivation);
    r.Action("SetSuperColor", &BulletController::SetSuperColor);
    r.Action("SetNormalColor", &BulletController::SetNormalColor);
}

void BulletController::BulletActivation() {
    // An old life left running would hide the projectile in the middle of its new flight; after a
    // restart the 5 s count begins again.
    if (bulletActivation) StopRoutine(bulletActivation);
    bulletActivation = StartRoutine(Life());
}

void BulletController::SetColor(engine::Color color) {
    if (_particleSystem) _particleSystem->startColor = color;
}

engine::Routine BulletController::Life() {
    engine::GameObject* root = playerLaserBullet ? &playerLaserBullet->gameObject() : nullptr;
    BulletPool* pool = BulletPool::instance.Get();
    // Out of the list, the root can't be handed to another shooter during its flight.
    if (pool && root) pool->TakeOut(*root, AiBullet);
    co_await engine::Wait{kLifeSeconds};
    // The pool is looked up again because it may have gone during the wait.
    if ((pool = BulletPool::instance.Get()) && root) pool->PutBack(*root, AiBullet);
    _canHit = true;
    bulletActivation.Clear();
    // Hiding the root ends this routine with it, so it comes last.
    if (root) root->SetActive(false);
}

void BulletController::OnParticleHit(engine::GameObject& other) {
    if (other.CompareTag("cube") && _canHit) {
        if (PlayerController* airship = other.GetComponent<PlayerController>(); airship && !airship->isDead)
            airship->GetShot(Damage);
        // The hit is spent even when the airship was already dead, so one launch deals damage at
        // most once.
        _canHit = false;
    } else if (other.CompareTag("Target") && _canHit) {
        // Structures take five times a bullet's damage.
        HitOutcome outcome = HitFirstStanding(other, {Damage * 5, Damage, Damage * 5, Damage});
        // The home base's buildings fall to enemy fire only, and take a shot's damage as it is.
        if (!outcome.hit && AiBullet)
            if (auto* home = other.GetComponent<DamagableBuilding>(); home && !home->isDestroyed)
                home->GetShot(Damage);
        _canHit = false;
    }
}

/*
 * Takes damage off a booster until its health reaches zero, then swaps the intact object for the
 * wreck, once. Each hit asks for the shared flash, and the _tint handle keeps a second one from
 * starting while the first runs.
 */
#include "game/structures/BoosterController.h"

#include "engine/core/Reflect.h"
#include "game/structures/HitFlash.h"

SKY_REGISTER_COMPONENT(BoosterController) {
    r.Field("health", &BoosterController::health);
    r.Field("original", &BoosterController::original);
    r.Field("destored", &BoosterController::destored);
    r.Field("_meshRenderer", &BoosterController::_meshRenderer);
    r.Action("DestroyBunker", &BoosterController::DestroyBunker);
    r.Action("CheckUnlockability", &BoosterController::CheckUnlockability);
}

void BoosterController::OnStart() {
    _health = health;
    CheckUnlockability();
}

void BoosterController::CheckUnlockability() {
    if (original) original->SetActive(true);
}

// Returns true for the hit that destroys the booster and for later ones, which change nothing.
bool BoosterController::GetShot(float damage) {
    if (isDestroyed) return true;
    health -= damage;
    // A hit during a running flash still costs health; it only goes without a flash of its own.
    if (!_tint)
        _tint = StartRoutine(StructureHitFlash(original, _meshRenderer, {0.1f, 0.1f, 0.1f, 0}, _tint));
    if (health <= 0) DestroyBunker(false);
    return isDestroyed;
}

void BoosterController::DestroyBunker(bool) {
    if (isDestroyed) return;
    isDestroyed = true;
    if (destored) destored->SetActive(true);
    if (original) original->SetActive(false);
}

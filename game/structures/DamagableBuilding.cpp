#include "game/structures/DamagableBuilding.h"

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/enemies/HealthBar.h"
#include "game/hud/WorldWidgets.h"
#include "game/state/LevelsController.h"
#include "game/structures/Damage.h"
#include "game/structures/HitFlash.h"
#include "game/towers/IncomeTowerController.h"

SKY_REGISTER_COMPONENT(DamagableBuilding) {
    r.Field("health", &DamagableBuilding::health);
    r.Field("original", &DamagableBuilding::original);
    r.Field("destored", &DamagableBuilding::destored);
    r.Field("scale", &DamagableBuilding::scale);
    r.Field("dur", &DamagableBuilding::dur);
    r.Field("_meshRenderer", &DamagableBuilding::_meshRenderer);
    r.Action("Die", &DamagableBuilding::Die);
}

void DamagableBuilding::OnStart() {
    LevelsController* levels = LevelsController::instance.Get();
    // Created visible, so GetShot only has to change its value.
    healthBar = levels ? CreateWorldWidgetOf<HealthBar>(levels->buildingsHealthBar, true) : nullptr;
}

void DamagableBuilding::OnLateUpdate() {
    if (healthBar)
        PlaceWorldWidget(&healthBar->gameObject(), transform().position() + engine::vec3(0, kBarHeight, 0));
}

void DamagableBuilding::OnDestroy() {
    if (healthBar) engine::Destroy(&healthBar->gameObject());
}

bool DamagableBuilding::GetShot(float damage) {
    if (isDestroyed) return true;
    health = SubtractHealth(health, WholeDamage(damage));
    // The flash is timed from the tunable fields: with dur at 0.5 the red lasts 0.5 seconds and
    // the pause 0.25, so about 0.75 seconds pass before another hit can flash.
    if (!_tint)
        _tint =
            StartRoutine(StructureHitFlash(original, _meshRenderer, {scale, dur, dur, dur * 0.5f}, _tint));
    // A hit that destroys skips the bar, since Die removes it. Otherwise the bar moves by a share
    // of the starting health: 50 of 1000 is -0.05.
    if (health <= 0)
        Die(false);
    else if (healthBar)
        healthBar->ChangeHealth(-damage / static_cast<float>(_health));
    return isDestroyed;
}

void DamagableBuilding::Die(bool) {
    if (isDestroyed) return;
    isDestroyed = true;
    if (destored) destored->SetActive(true);
    if (original) original->SetActive(false);
    // Only the flag is raised. A delay the tower is running sees it, drops its radial bar at the
    // next step and ends without paying.
    if (auto* tower = GetComponent<IncomeTowerController>()) tower->canceled = true;
    if (auto* box = GetComponent<engine::BoxCollider>()) box->enabled(false);
    if (healthBar) {
        engine::Destroy(&healthBar->gameObject());
        // The null keeps OnLateUpdate and OnDestroy away from the destroyed bar.
        healthBar = nullptr;
    }
}

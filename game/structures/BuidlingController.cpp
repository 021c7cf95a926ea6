/*
 * Runs an enemy building from its first hit to its wreck: GetShot lowers the health, starts the
 * flash and moves the bar, and Die swaps the models and withdraws the building from the front
 * line, the aiming and collisions. The bar is a separate world widget, created in OnStart and
 * placed above the building on each late update. It goes when the building dies or is destroyed,
 * whichever comes first.
 */
#include "game/structures/BuidlingController.h"

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/OffScreenIndicator.h"
#include "game/airship/AimTarget.h"
#include "game/enemies/HealthBar.h"
#include "game/front/RoadBase.h"
#include "game/hud/WorldWidgets.h"
#include "game/sound/FeedbacksController.h"
#include "game/sound/GroundSoundManager.h"
#include "game/state/LevelsController.h"
#include "game/structures/Damage.h"
#include "game/structures/HitFlash.h"

SKY_REGISTER_COMPONENT(BuidlingController) {
    r.Field("Health", &BuidlingController::Health);
    r.Field("original", &BuidlingController::original);
    r.Field("destored", &BuidlingController::destored);
    r.Field("_meshRenderer", &BuidlingController::_meshRenderer);
    r.Action("Die", &BuidlingController::Die);
}

void BuidlingController::OnStart() {
    LevelsController* levels = LevelsController::instance.Get();
    // Created hidden; GetShot shows it after the first hit that leaves the building standing.
    // Without a levels controller there is no bar, and the later uses test for that.
    healthBar = levels ? CreateWorldWidgetOf<HealthBar>(levels->buildingsHealthBar, false) : nullptr;
}

void BuidlingController::OnLateUpdate() {
    if (healthBar)
        PlaceWorldWidget(&healthBar->gameObject(), transform().position() + engine::vec3(0, kBarHeight, 0));
}

void BuidlingController::OnDestroy() {
    // The bar is an object of its own, so it has to be removed here when the building goes without
    // having died. After Die the reference is already null.
    if (healthBar) engine::Destroy(&healthBar->gameObject());
}

bool BuidlingController::GetShot(float damage) {
    if (isDestroyed) return true;
    // Only whole points count: a hit of 0.8 takes nothing, and one of 150.6 brings 3000 down to
    // 2850.
    Health = SubtractHealth(Health, WholeDamage(damage));
    if (!_tint)
        _tint = StartRoutine(StructureHitFlash(original, _meshRenderer, {0.1f, 0.2f, 0.2f, 0.1f}, _tint));
    if (Health <= 0) {
        Die(false);
    } else if (healthBar) {
        // The change is a share of the starting health kept by OnCreate: a hit of 150 on 3000
        // moves the bar by -0.05.
        healthBar->ChangeHealth(-damage / static_cast<float>(_health));
        healthBar->gameObject().SetActive(true);
    }
    return isDestroyed;
}

void BuidlingController::Die(bool) {
    if (isDestroyed) return;
    // Set before the calls below, so that a call leading back here ends at the check above.
    isDestroyed = true;
    if (destored) destored->SetActive(true);
    if (original) original->SetActive(false);
    if (RoadBase* front = RoadBase::instance.Get()) front->RemoveObject(&transform());
    if (auto* indicator = GetComponent<engine::ui::OffScreenIndicator>()) indicator->enabled(false);
    if (GroundSoundManager* sound = GroundSoundManager::Instance.Get()) sound->PlayExplosion();
    if (FeedbacksController* feedback = FeedbacksController::instance.Get())
        feedback->PlayCameraShakeEffect(true);
    auto* box = GetComponent<engine::BoxCollider>();
    if (box) box->enabled(false);
    if (AimTarget* aim = AimTarget::instance.Get()) aim->RemoveObject(box);
    if (healthBar) {
        engine::Destroy(&healthBar->gameObject());
        // Cleared so that OnLateUpdate stops placing the bar and OnDestroy does not destroy it a
        // second time.
        healthBar = nullptr;
    }
}

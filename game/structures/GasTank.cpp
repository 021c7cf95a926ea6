/*
 * Wears a gas tank down hit by hit and, when its health is gone, sets off one explosion that
 * destroys whatever its Detector lists at that moment. Explode can come from GetShot or be called
 * directly, and the exploded flag lets it run once. The health line is a separate world widget
 * created in OnStart, placed on each late update and destroyed by the explosion.
 */
#include "game/structures/GasTank.h"

#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/airship/AimTarget.h"
#include "game/bunkers/BunkerController.h"
#include "game/bunkers/BunkerLineController.h"
#include "game/enemies/HealthBar.h"
#include "game/enemies/TargetController.h"
#include "game/hud/WorldWidgets.h"
#include "game/sound/FeedbacksController.h"
#include "game/sound/GroundSoundManager.h"
#include "game/state/LevelsController.h"
#include "game/structures/BuidlingController.h"
#include "game/structures/Detector.h"
#include "game/structures/HitFlash.h"

SKY_REGISTER_COMPONENT(GasTank) {
    r.Field("detector", &GasTank::detector);
    r.Field("Arrow", &GasTank::Arrow);
    r.Field("original", &GasTank::original);
    r.Field("destored", &GasTank::destored);
    r.Field("UiLineOffset", &GasTank::UiLineOffset);
    r.Field("health", &GasTank::health);
    r.Field("_meshRenderer", &GasTank::_meshRenderer);
    r.Action("Explode", &GasTank::Explode);
}

void GasTank::OnStart() {
    _renderer = GetComponentInChildren<engine::MeshRenderer>();
    // Keeps the full health as the divisor for the bar; hits lower only health.
    _health = health;
    // Capacity for what a blast reaches, reserved before the battle rather than when the tank goes up.
    blastBunkers_.reserve(16);
    blastBuildings_.reserve(16);
    blastUnits_.reserve(16);
    LevelsController* levels = LevelsController::instance.Get();
    // Created hidden; the first hit that leaves the tank whole shows it.
    bunkerLineController =
        levels ? CreateWorldWidgetOf<BunkerLineController>(levels->BunkerLine, false) : nullptr;
}

void GasTank::OnLateUpdate() {
    if (bunkerLineController)
        PlaceWorldWidget(&bunkerLineController->gameObject(), transform().position() + UiLineOffset);
}

bool GasTank::GetShot(float damage) {
    if (exploded) return true;
    health -= damage;
    // The routine clears _tint when it ends, so hits that land during a flash cost health without
    // starting another.
    if (!_tint)
        _tint = StartRoutine(StructureHitFlash(original, _meshRenderer, {0.1f, 0.1f, 0.1f, 0}, _tint));
    if (health <= 0) {
        Explode();
    } else if (bunkerLineController) {
        bunkerLineController->gameObject().SetActive(true);
        // The bar moves by a share of the full health: a hit of 25 on 100 is -0.25.
        if (HealthBar* bar = bunkerLineController->healthBar.Get()) bar->ChangeHealth(-damage / _health);
    }
    return exploded;
}

void GasTank::Explode() {
    if (exploded) return;
    // Set before the blast, so that a call arriving while it runs returns at the check above.
    exploded = true;
    if (_renderer) _renderer->enabled(false);
    if (destored) destored->SetActive(true);
    if (original) original->SetActive(false);
    if (auto* collider = GetComponent<engine::Collider>()) collider->enabled(false);
    if (GroundSoundManager* sound = GroundSoundManager::Instance.Get()) sound->PlayExplosionBig();

    // Copy assignment reuses the storage reserved in OnStart, so up to 16 entries of each kind
    // need no new memory. Without a detector the lists stay empty and the tank goes up alone.
    if (Detector* zone = detector.Get()) {
        blastBunkers_ = zone->buidlings;
        blastBuildings_ = zone->buidlingControllers;
        blastUnits_ = zone->targets;
    }
    // The loops run over the copies because destroying something can take it off the detector's
    // own lists, which would upset a loop over those.
    for (auto& bunker : blastBunkers_)
        if (bunker) bunker->DestroyBunker(false);
    for (auto& building : blastBuildings_)
        if (building) building->Die(false);
    for (auto& unit : blastUnits_) {
        if (!unit) continue;
        unit->Die(true);
        if (auto* body = unit->GetComponent<engine::Rigidbody>()) {
            // The two draws are separate statements, which fixes their order; as arguments of one
            // call C++ would leave it open. Halving keeps the sideways push within 10 on each
            // axis: a = 10 and b = -6 give (5, 0.25, -3).
            int a = engine::SharedRandom().Range(-20, 20);
            int b = engine::SharedRandom().Range(-20, 20);
            body->AddForce(engine::vec3(0.5f * a, 0.25f, 0.5f * b), engine::ForceMode::Impulse);
        }
    }
    // Lets go of the references; the vectors keep their capacity.
    blastBunkers_.clear();
    blastBuildings_.clear();
    blastUnits_.clear();

    if (FeedbacksController* feedback = FeedbacksController::instance.Get())
        feedback->PlayCameraShakeEffect(true);
    if (AimTarget* aim = AimTarget::instance.Get()) aim->RemoveObject(GetComponent<engine::BoxCollider>());
    if (Arrow) engine::Destroy(Arrow.Get());
    if (bunkerLineController) {
        engine::Destroy(&bunkerLineController->gameObject());
        // The null makes OnLateUpdate stop placing the destroyed widget.
        bunkerLineController = nullptr;
    }
}

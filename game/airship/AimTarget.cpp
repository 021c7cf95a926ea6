#include "game/airship/AimTarget.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/airship/PlayerController.h"
#include "game/bullets/HitOrder.h"
#include "game/state/GameManager.h"

engine::Ref<AimTarget> AimTarget::instance;

SKY_REGISTER_COMPONENT(AimTarget) {
    r.Field("_material", &AimTarget::_material);
    r.Field("playerController", &AimTarget::playerController);
    r.Field("dur", &AimTarget::dur);
    r.Field("fireRateTimer", &AimTarget::fireRateTimer);
    r.Field("_weaponFireRate", &AimTarget::_weaponFireRate);
    r.Action("TargetDetected", &AimTarget::TargetDetected);
    r.Action("TargetOut", &AimTarget::TargetOut);
}

void AimTarget::OnCreate() {
    instance = this;
    buidlingControllers.reserve(16); // the targets below the airship, listed all battle long
}

void AimTarget::OnStart() {
    gameManager = GameManager::instance;
    // fireRateTimer is counted down in place, so its starting value is saved here as the full
    // interval.
    _fireRateTimer = fireRateTimer;
}

void AimTarget::TintSight(engine::Color color) {
    if (_material) engine::tween::ColorTo(*_material, color, dur);
}

void AimTarget::TargetDetected() {
    TintSight(engine::Color::Red());
}
void AimTarget::TargetOut() {
    TintSight(engine::Color::White());
}

void AimTarget::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Target")) return;
    if (!FindTargetParts(other.gameObject()).anyStanding()) return;
    // A collider is listed once even if it enters again, so a single RemoveObject call is enough
    // to forget it.
    if (std::find(buidlingControllers.begin(), buidlingControllers.end(), &other) !=
        buidlingControllers.end())
        return;
    buidlingControllers.emplace_back(&other);
    TintSight(engine::Color::Red());
}

void AimTarget::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Target")) return;
    if (FindTargetParts(other.gameObject()).any()) RemoveObject(&other);
}

void AimTarget::RemoveObject(engine::Collider* target) {
    auto it = std::find(buidlingControllers.begin(), buidlingControllers.end(), target);
    if (it != buidlingControllers.end()) buidlingControllers.erase(it);
    if (buidlingControllers.empty()) TintSight(engine::Color::White());
}

void AimTarget::OnUpdate() {
    // A collider destroyed without leaving is dropped rather than bombed.
    while (!buidlingControllers.empty() && !buidlingControllers.front())
        buidlingControllers.erase(buidlingControllers.begin());
    if (buidlingControllers.empty()) return;
    if (fireRateTimer > 0) fireRateTimer -= _weaponFireRate * engine::time::Delta();
    GameManager* game = gameManager.Get();
    if (fireRateTimer <= 0 && !(game && game->LevelOver())) { // no bomb after the end
        if (playerController) playerController->CreateNormalBomb(&buidlingControllers.front()->transform());
        fireRateTimer = _fireRateTimer;
    }
}

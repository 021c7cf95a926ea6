/*
 * Hurts units by polling trigger contact and keeps a per-unit cooldown list to space the hits.
 * OnTriggerStay hits a unit only while it is absent from enemyAIControllers, then starts Cooldown,
 * which holds the entry for a second; Lifetime runs beside them and removes the object.
 */
#include "game/effects/GroundFireController.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/enemies/TargetController.h"

SKY_REGISTER_COMPONENT(GroundFireController) {
    r.Field("canHit", &GroundFireController::canHit);
}

void GroundFireController::OnStart() {
    StartRoutine(Lifetime());
}

engine::Routine GroundFireController::Lifetime() {
    co_await engine::Wait{kStartSeconds};
    // The waits only time the removal: 0.3 + 3 + 0.1 gives 3.4 s, and damage is not tied to them.
    co_await engine::Wait{kBurnSeconds};
    engine::Destroy(&gameObject(), kRemoveDelay);
}

void GroundFireController::OnTriggerStay(engine::Collider& other) {
    engine::GameObject& object = other.gameObject();
    if (!object.CompareTag("Target") || !canHit) return;
    auto* unit = object.GetComponent<TargetController>();
    if (!unit) return;
    if (std::find(enemyAIControllers.begin(), enemyAIControllers.end(), unit) != enemyAIControllers.end())
        return;
    unit->GetShot(kDamage);
    StartRoutine(Cooldown(unit));
}

engine::Routine GroundFireController::Cooldown(engine::Ref<TargetController> unit) {
    // Listed before the wait, so contacts during the next second find the unit and skip it.
    enemyAIControllers.push_back(unit);
    co_await engine::Wait{kCooldownSeconds};
    // A unit removed from the scene meanwhile keeps its entry; it can never stand in the fire again.
    if (!unit) co_return;
    auto it = std::find(enemyAIControllers.begin(), enemyAIControllers.end(), unit);
    if (it != enemyAIControllers.end()) enemyAIControllers.erase(it);
}

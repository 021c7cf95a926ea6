#include "game/effects/ExplQuickRemastred.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/enemies/TargetController.h"

SKY_REGISTER_COMPONENT(ExplQuickRemastred) {
    r.Field("canHit", &ExplQuickRemastred::canHit);
}

void ExplQuickRemastred::OnStart() {
    // Every blast's list of units hurt takes one block of a size, so blasts recycle each other's.
    enemyAIControllers.reserve(16);
    StartRoutine(Lifetime());
}

engine::Routine ExplQuickRemastred::Lifetime() {
    co_await engine::Wait{kHurtingSeconds};
    canHit = false;
    co_await engine::Wait{kLingerSeconds};
    engine::Destroy(&gameObject(), kRemoveDelay);
}

void ExplQuickRemastred::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.gameObject();
    if (!object.CompareTag("Target") || !canHit) return;
    auto* unit = object.GetComponent<TargetController>();
    if (!unit) return;
    // A unit with several colliders is still one unit: hurt once per blast.
    if (std::find(enemyAIControllers.begin(), enemyAIControllers.end(), unit) != enemyAIControllers.end())
        return;
    unit->GetShot(kDamage);
    enemyAIControllers.emplace_back(unit);
}

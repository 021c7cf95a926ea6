/*
 * On creation, each authored pair is cut from floats to whole layer numbers and its collision
 * switched off; without physics in the world nothing happens.
 */
#include "engine/runtime/PhysicsLayerRules.h"

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

void PhysicsLayerRules::OnCreate() {
    Physics* physics = Physics::Of(gameObject().world());
    if (!physics) return;
    for (vec2 pair : ignoredPairs)
        physics->SetLayerCollision(static_cast<int>(pair.x), static_cast<int>(pair.y), false);
}

SKY_REGISTER_COMPONENT(PhysicsLayerRules) {
    r.Field("ignoredPairs", &PhysicsLayerRules::ignoredPairs);
}

} // namespace engine

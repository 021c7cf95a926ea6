// The types of this service, in the order they are registered (a base before the types that
// inherit from it). A new component, record or enum of the service gets its line here.
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/Reflect.h"

namespace engine {

void RegisterPhysicsTypes() {
    SKY_COMPONENT(Collider);
    SKY_COMPONENT(BoxCollider);
    SKY_COMPONENT(SphereCollider);
    SKY_ENUM(ForceMode);
    SKY_COMPONENT(Rigidbody);
}

} // namespace engine

// The types of this service, in the order they are registered (a base before the types that
// inherit from it). A new component, record or enum of the service gets its line here.
#include "engine/graphics/GraphicsTypes.h"

#include "engine/core/Reflect.h"

namespace engine {

void RegisterGraphicsTypes() {
    SKY_ENUM(PrimitiveMesh);
    SKY_COMPONENT(MeshRenderer);
    SKY_COMPONENT(Camera);
}

} // namespace engine

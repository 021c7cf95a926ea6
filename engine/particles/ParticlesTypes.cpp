// The types of this service, in the order they are registered (a base before the types that
// inherit from it). A new component, record or enum of the service gets its line here.
#include "engine/particles/ParticlesTypes.h"

#include "engine/core/Reflect.h"

namespace engine {

void RegisterParticlesTypes() {
    SKY_COMPONENT(ParticleSystem);
}

} // namespace engine

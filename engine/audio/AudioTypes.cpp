// The types of this service, in the order they are registered (a base before the types that
// inherit from it). A new component, record or enum of the service gets its line here.
#include "engine/audio/AudioTypes.h"

#include "engine/core/Reflect.h"

namespace engine {

void RegisterAudioTypes() {
    SKY_ENUM(Bus);
    SKY_COMPONENT(AudioSource);
}

} // namespace engine

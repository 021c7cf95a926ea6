// The types of this service, in the order they are registered (a base before the types that
// inherit from it). A new component, record or enum of the service gets its line here.
#include "engine/anim/AnimTypes.h"

#include "engine/core/Reflect.h"

namespace engine {

void RegisterAnimTypes() {
    SKY_ENUM(AnimProperty);
    SKY_ENUM(WrapMode);
    SKY_RECORD(AnimKey);
    SKY_RECORD(AnimTrack);
    SKY_RECORD(AnimEvent);
    SKY_RECORD(AnimatorState);
    SKY_COMPONENT(Animation);
    SKY_COMPONENT(Animator);
}

} // namespace engine

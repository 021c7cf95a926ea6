// The types of this service, in the order they are registered (a base before the types that
// inherit from it). A new component, record or enum of the service gets its line here.
#include "engine/tween/TweenTypes.h"

#include "engine/core/Reflect.h"

namespace engine::tween {

void RegisterTweenTypes() {
    SKY_ENUM(Ease);
}

} // namespace engine::tween

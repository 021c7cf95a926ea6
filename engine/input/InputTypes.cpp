// The types of this service, in the order they are registered (a base before the types that
// inherit from it). A new component, record or enum of the service gets its line here.
#include "engine/input/InputTypes.h"

#include "engine/core/Reflect.h"

namespace engine::input {

void RegisterInputTypes() {
    SKY_RECORD(InputActionBinding);
    SKY_COMPONENT(PlayerInput);
}

} // namespace engine::input

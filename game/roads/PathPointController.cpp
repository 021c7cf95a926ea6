/*
 * Passes an authored action on to the event list, which holds the calls to make.
 */
#include "game/roads/PathPointController.h"

#include "engine/core/Reflect.h"

SKY_REGISTER_COMPONENT(PathPointController) {
    r.Field("Events", &PathPointController::Events);
    r.Action("FireTriggers", &PathPointController::FireTriggers);
}

void PathPointController::FireTriggers() {
    Events.Invoke(&gameObject());
}

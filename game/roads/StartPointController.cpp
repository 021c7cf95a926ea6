/*
 * Raises the counter by the frame time and restarts it at 0 once it passes the limit.
 */
#include "game/roads/StartPointController.h"

#include "engine/core/Clock.h"
#include "engine/core/Reflect.h"

SKY_REGISTER_COMPONENT(StartPointController) {
    r.Field("counter", &StartPointController::counter);
}

void StartPointController::OnUpdate() {
    float next = counter + engine::time::Delta() * kRate;
    counter = next > kWrapAt ? 0 : next;
}

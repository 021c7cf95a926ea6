/*
 * Schedules the destruction of its whole game object as soon as the component starts.
 */
#include "game/progression/PlusPopupController.h"

#include "engine/core/Reflect.h"
#include "engine/core/World.h"

SKY_REGISTER_COMPONENT(PlusPopupController) {
    r.Field("Reward", &PlusPopupController::Reward);
}

void PlusPopupController::OnStart() {
    engine::Destroy(&gameObject(), 1.5f);
}

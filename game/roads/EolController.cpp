/*
 * Shows the confetti object the first time something tagged Player enters the volume.
 */
#include "game/roads/EolController.h"

#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"

SKY_REGISTER_COMPONENT(EolController) {
    r.Field("confettiHolder", &EolController::confettiHolder);
}

engine::Ref<EolController> EolController::instance;

void EolController::OnTriggerEnter(engine::Collider& other) {
    if (isTriggered || !other.gameObject().CompareTag("Player")) return;
    // Set before the holder is checked, so a missing holder still uses up the trigger.
    isTriggered = true;
    if (confettiHolder) confettiHolder->SetActive(true);
}

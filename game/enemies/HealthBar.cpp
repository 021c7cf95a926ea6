/*
 * Passes signed changes in the share of health to the progress bar; without a bar, ChangeHealth
 * does nothing.
 */
#include "game/enemies/HealthBar.h"

#include "engine/core/Reflect.h"

using namespace engine;

void HealthBar::ChangeHealth(float amount) {
    if (healthProgressBar) healthProgressBar->ChangeTargetFill(amount);
}

SKY_REGISTER_COMPONENT(HealthBar) {
    r.Field("healthProgressBar", &HealthBar::healthProgressBar);
    r.Field("Healing", &HealthBar::Healing);
    r.Action("ChangeHealth", &HealthBar::ChangeHealth);
}

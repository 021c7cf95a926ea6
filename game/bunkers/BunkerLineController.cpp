/*
 * Registers the healthBar reference so authored data can fill it by name.
 */
#include "game/bunkers/BunkerLineController.h"

#include "engine/core/Reflect.h"
#include "game/enemies/HealthBar.h"

SKY_REGISTER_COMPONENT(BunkerLineController) {
    r.Field("healthBar", &BunkerLineController::healthBar);
}

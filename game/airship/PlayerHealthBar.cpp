/*
 * Defines the shared instance and registers the bar reference by name.
 */
#include "game/airship/PlayerHealthBar.h"

#include "engine/core/Reflect.h"
#include "game/enemies/HealthBar.h"

engine::Ref<PlayerHealthBar> PlayerHealthBar::instance;

SKY_REGISTER_COMPONENT(PlayerHealthBar) {
    r.Field("healthBar", &PlayerHealthBar::healthBar);
}

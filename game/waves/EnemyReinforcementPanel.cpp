/*
 * Exposes the panel's animation to authored data and defines the shared reference that OnCreate
 * fills.
 */
#include "game/waves/EnemyReinforcementPanel.h"

#include "engine/core/Reflect.h"

engine::Ref<EnemyReinforcementPanel> EnemyReinforcementPanel::instance;

SKY_REGISTER_COMPONENT(EnemyReinforcementPanel) {
    r.Field("_animation", &EnemyReinforcementPanel::_animation);
}

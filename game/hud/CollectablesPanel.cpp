/*
 * Registers the coin widget and its whole-number amount with reflection by name.
 */
#include "game/hud/CollectablesPanel.h"

#include "engine/core/Reflect.h"

SKY_REGISTER_COMPONENT(CollectablesPanel) {
    r.Field("Coins", &CollectablesPanel::Coins);
    r.Field("Coins_amount", &CollectablesPanel::Coins_amount);
}

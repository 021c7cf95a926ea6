/*
 * Hides the hint's Upgradable object, on request or after an unlock; both ways do the same, and
 * repeating them or leaving Upgradable unset does no harm.
 */
#include "game/panels/Tower_Unlock_Icon.h"

#include "engine/core/Reflect.h"

void Tower_Unlock_Icon::TurnOff() {
    if (Upgradable) Upgradable->SetActive(false);
}

void Tower_Unlock_Icon::unlockTower() {
    if (Upgradable) Upgradable->SetActive(false);
}

SKY_REGISTER_COMPONENT(Tower_Unlock_Icon) {
    r.Field("Upgradable", &Tower_Unlock_Icon::Upgradable);
    r.Action("TurnOff", &Tower_Unlock_Icon::TurnOff);
    r.Action("unlockTower", &Tower_Unlock_Icon::unlockTower);
    r.Action("ShowUpgrade", &Tower_Unlock_Icon::ShowUpgrade);
}

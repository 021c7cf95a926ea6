#pragma once
// The battle's hint about unlocking bunkers: shown until the player closes it or unlocks one.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Tower_Unlock_Icon : public engine::Component {
public:
    engine::Ref<engine::GameObject> Upgradable;

    void TurnOff();
    void unlockTower();
    void ShowUpgrade() {}
};

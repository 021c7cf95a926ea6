#pragma once
// The buildings of the home base in the order the enemy attacks them. A unit attacking the base
// shoots the first one still standing; when it finds none, the level is lost.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DamagableBuilding;

class BaseBuildlings : public engine::Component {
public:
    static engine::Ref<BaseBuildlings> instance;
    std::vector<engine::Ref<DamagableBuilding>> damagableBuildings;
    bool gameLost = false; // the base's fall has been declared

    // The first standing building, or nullptr - which declares the loss, once, unless the level is
    // already lost some other way.
    engine::Transform* GetBuildingToAttack();

    void OnCreate() override { instance = this; }
};

#pragma once
// The panel announcing enemy reinforcements; its animation is played by authored events.

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class EnemyReinforcementPanel : public engine::Component {
public:
    static engine::Ref<EnemyReinforcementPanel> instance;
    engine::Ref<engine::Animation> _animation;

    void OnCreate() override { instance = this; }
};

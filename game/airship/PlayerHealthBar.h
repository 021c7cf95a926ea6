#pragma once
// A holder of the airship's bar for the interface; the airship drives its own bar.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class HealthBar;

class PlayerHealthBar : public engine::Component {
public:
    static engine::Ref<PlayerHealthBar> instance;
    engine::Ref<HealthBar> healthBar;
    void OnCreate() override { instance = this; }
};

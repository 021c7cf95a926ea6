#pragma once
// The reward pop-up: what a full progress bar gave.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class Popup_RewardGet : public engine::Component {
public:
    static engine::Ref<Popup_RewardGet> instance;
    engine::Ref<engine::ui::Text> levelReward;
    void OnCreate() override { instance = this; }
};

#pragma once
// A short-lived "+" pop-up: it goes 1.5 s after it appears, whatever else happens.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class PlusPopupController : public engine::Component {
public:
    engine::Ref<engine::ui::Text> Reward;
    void OnStart() override;
};

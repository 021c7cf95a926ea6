#pragma once
// The single level label of the head-up interface ("Lv:7"), written once the save is loaded.

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Widgets.h"

class MainCanvasIndivisualLevel : public engine::Component {
public:
    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::ui::Text> scoreText;
    engine::Ref<engine::Animation> scoreAnimation;

    void OnStart() override;

private:
    engine::Routine Starting();
};

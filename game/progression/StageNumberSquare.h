#pragma once
// One square of the stage progress line; the fifth marks the boss stage.

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class StageNumberSquare : public engine::Component {
public:
    engine::Ref<engine::Animation> _animation;
    engine::Ref<engine::ui::Text> stageText;
    engine::Ref<engine::ui::Image> bossImage;
    engine::Ref<engine::ui::Image> currentImage;
    engine::Color normalColor{0.35f, 0.75f, 1, 1};
    engine::Color bossColor{0.9f, 0.25f, 0.2f, 1};

    void TurnOn(int32_t isFive); // 4: the boss square
    void TurnOff();
};

#pragma once
// The front-line progress bar: hidden until the level starts, it slides over half a second to each
// new share of destroyed targets and then shows that share as a percentage.

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Widgets.h"

class ProgressBar : public engine::Component {
public:
    static constexpr float kSlideSeconds = 0.5f;

    // --- Fields, in declaration order -------------------------------------------------------------
    static engine::Ref<ProgressBar> instance;
    engine::Ref<engine::ui::Slider> _slider;
    engine::Ref<engine::ui::Text> percentageText;
    engine::Ref<engine::Animation> _animation; // plays "PerceText" when the percentage changes
    engine::Ref<engine::GameObject> collection;

    // --- Operations -------------------------------------------------------------------------------
    void Starter();
    void SetWarProgress(float value);
    float GetDataToSave() const;

    void OnCreate() override { instance = this; }

private:
    engine::Routine Slide(float value);
};

#pragma once
// The big bomb's reload gauge and release button: the gauge fills over TimeToFill seconds, then the
// button wakes up; a press releases the big bomb and starts the fill again from empty.

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Widgets.h"

class BombLoader : public engine::Component {
public:
    // --- Fields, in declaration order -------------------------------------------------------------
    static engine::Ref<BombLoader> instance;
    engine::Ref<engine::ui::Image> filledImage;
    engine::Ref<engine::Animation> _animation; // runs while the bomb is ready
    engine::Ref<engine::ui::Button> _Button;
    float TimeToFill = 3;
    engine::Ref<engine::GameObject> collection;

    // --- Operations -------------------------------------------------------------------------------
    void Starter();
    void ActivateCounter();
    void ResetAll();
    void SetProgress(float value, float maxValue);
    void CounterIsDone();
    void DoAction(); // the release button's press

    void OnCreate() override { instance = this; }

private:
    engine::Routine Fill();
    engine::RoutineHandle filling_;
};

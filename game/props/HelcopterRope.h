#pragma once
// The rope hanging from the rescue helicopter: the airship is fastened to its end and, half a
// second later, the rope's animation carries it away. One rope per level.

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class HelcopterRope : public engine::Component {
public:
    static constexpr float kLiftDelay = 0.5f;

    static engine::Ref<HelcopterRope> instance;
    engine::Ref<engine::Animation> _animation;
    engine::Ref<engine::Transform> player; // the end of the rope the airship hangs from

    void ClimbRope();

    void OnCreate() override { instance = this; }

private:
    engine::Routine LiftAfterDelay();
};

#pragma once
// An animated arrow painted along a road, switched on and off by the level's authored events.

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ArrowPathController : public engine::Component {
public:
    engine::Ref<engine::Animation> _animation;

    void EnableAnim();
    void DisableAnim();
};

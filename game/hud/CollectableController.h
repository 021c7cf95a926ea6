#pragma once
// A collected amount on screen: its label and the animation that pops it.

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class CollectableController : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _text;
    engine::Ref<engine::Animation> _animation;
};

#pragma once
// A framed icon with its caption, as the end panels show what was earned.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class IconFrame : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _text;
    engine::Ref<engine::ui::Image> _iconImage;
};

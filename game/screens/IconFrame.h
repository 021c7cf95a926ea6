#pragma once
// One framed reward icon of an end-of-level panel: the icon's image and the label under it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class IconFrame : public engine::Component {
public:
    // --- Fields -----------------------------------------------------------------------------------
    engine::Ref<engine::ui::Text> _text;
    engine::Ref<engine::ui::Image> _iconImage;
};

#pragma once
// A floating number's label (damage dealt, cash earned).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class TextPopup : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _text;
};

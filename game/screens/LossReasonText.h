#pragma once
// The losing panel's words: when the panel comes up it tells the player what ended the run (shot
// down, enemies through, the base fallen, a danger zone), as the airship noted it. With no cause
// noted the panel keeps its authored words.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class LossReasonText : public engine::Component {
public:
    // --- Fields -----------------------------------------------------------------------------------
    engine::Ref<engine::ui::Text> title; // the ribbon's headline
    engine::Ref<engine::ui::Text> body;  // the line under it

    // --- Hooks ------------------------------------------------------------------------------------
    void OnEnable() override;
};

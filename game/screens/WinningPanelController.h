#pragma once
// The reward line of the winning panel: once, when the panel first shows, it reads "+" and the cash
// the airship pays for the level.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class WinningPanelController : public engine::Component {
public:
    // --- Fields -----------------------------------------------------------------------------------
    engine::Ref<engine::ui::Text> coinText;

    // --- Hooks ------------------------------------------------------------------------------------
    void OnStart() override;
};

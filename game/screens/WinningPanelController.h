#pragma once
// The reward line of the winning panel: once, when the panel first shows, it reads "+" and the cash
// the airship pays for the level.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "game/screens/IconFrame.h"

class WinningPanelController : public engine::Component {
public:
    // --- Fields -----------------------------------------------------------------------------------
    std::vector<engine::Ref<IconFrame>> Frames; // the panel's reward icons, filled by the scene
    engine::Ref<engine::ui::Text> coinText;

    // --- Hooks ------------------------------------------------------------------------------------
    void OnStart() override;
};

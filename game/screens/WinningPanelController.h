#pragma once
// The reward line of the winning panel: once, when the panel first shows, it reads "+" and the cash
// the airship pays for the level; the stars, the cash flying in and the progress bar follow.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "game/hud/IconFrame.h"

class WinningPanelController : public engine::Component {
public:
    // --- Fields -----------------------------------------------------------------------------------
    std::vector<engine::Ref<IconFrame>> Frames;
    engine::Ref<engine::ui::Text> coinText;

    // --- Hooks ------------------------------------------------------------------------------------
    void OnStart() override;
};

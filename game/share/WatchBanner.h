#pragma once
// The strip along the top of the screen while a run someone handed on is being watched ("WATCHING A
// RUN - LEVEL 3"), then how it ended; and while the player flies its layout again, whose run it is
// to beat. While the run plays, the stick shows where its thumb held it. Not shown in the player's
// own game.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "game/input/OnScreenStickCustom.h"

class WatchBanner : public engine::Component {
public:
    // --- Fields -----------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> banner;
    engine::Ref<engine::ui::Text> text;
    engine::Ref<OnScreenStickCustom> stick; // shows the run's thumb on the stick while it plays

    // --- Hooks ------------------------------------------------------------------------------------
    void OnUpdate() override;
    void OnLateUpdate() override;
};

// What the banner says, for a run of `level` and `stage` (0: the level's own first flight).
std::string WatchBannerText(bool beatIt, bool ended, int level, int stage, const std::string& result,
                            double seconds);

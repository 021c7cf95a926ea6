#pragma once
// The level row of the head-up interface: indicators for nearby level numbers (passed, current,
// future), the "Lv" label, and a bar that follows the airship through the level.

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Widgets.h"

class MainCanvasGroupLevel : public engine::Component {
public:
    // --- Fields -----------------------------------------------------------------------------------
    std::vector<engine::ui::Sprite*> levelImages;                // passed, current, future level
    std::vector<engine::Ref<engine::GameObject>> levelIndicator; // each with a child label holding its number
    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::ui::Slider> levelBar; // its range maps the airship's depth onto the bar
    engine::Ref<engine::ui::Text> scoreText;
    engine::Ref<engine::Animation> scoreAnimation;

    // Gives every indicator the picture of a passed, the current or a future level. An indicator
    // whose label is not a whole number keeps its picture; the others are still coloured.
    void ColourIndicators(int32_t levelNo);

    // --- Hooks ------------------------------------------------------------------------------------
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Routine Starting();
    // The indicators' labels as last coloured: a line relabelled later (its levels moved on) is
    // coloured again.
    std::vector<std::string> colouredLabels_;
    bool coloured_ = false;
    std::vector<std::string> Labels() const;
};

#pragma once
// One numbered level on the map: clickable once the level is reached; a won level opens all its stages.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class Level_Icon : public engine::Component {
public:
    // The icon's level is the value + 1. The map of seven was grown to the twelve shipped levels.
    enum class levelUI : int32_t {
        one = 0,
        two = 1,
        three = 2,
        four = 3,
        five = 4,
        six = 5,
        seven = 6,
        eight = 7,
        nine = 8,
        ten = 9,
        eleven = 10,
        twelve = 11
    };

    // --- Fields -----------------------------------------------------------------------------------
    levelUI _levelUI = levelUI::one;
    engine::Ref<engine::ui::Text> levelTexxt;
    engine::Ref<engine::ui::Text> levelDownText;
    engine::Ref<engine::GameObject> stars;
    engine::Ref<engine::ui::Button> levelButton;
    bool AllOpned = false; // every stage of this level is open

    // --- Operations -------------------------------------------------------------------------------
    void SetDetails(bool isOn, int32_t level);
    void ShowLevelStages(); // the button's action
};

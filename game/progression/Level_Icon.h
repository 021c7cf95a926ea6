#pragma once
// One numbered level on the map: clickable once the level is reached; a won level opens all its stages.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "game/save/LevelProgress.h"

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
    // How the map tells the levels apart: a won level in `wonColor` with the stage it is open to and
    // that stage's medals lit under it, the level to play next in `currentColor` inside
    // `currentMark`, a locked one greyed out (the button's disabled colour) with no medals.
    std::vector<engine::Ref<engine::ui::Image>> starImages; // the three medals
    engine::Ref<engine::GameObject> starsRow;               // the medals' row, shown for a won level only
    engine::Ref<engine::ui::Text> stageText;                // "STAGE 2": the highest stage open
    engine::Ref<engine::ui::Text> bestText; // the level's quickest win, "41.2 s", for a won level
    engine::Ref<engine::GameObject> currentMark;
    engine::Color wonColor{0.25f, 0.68f, 0.35f, 1};
    engine::Color currentColor{1, 0.54f, 0.16f, 1};
    engine::Color litStar{1, 0.78f, 0.24f, 1};
    engine::Color unlitStar{0.55f, 0.52f, 0.48f, 0.6f};

    // --- Operations -------------------------------------------------------------------------------
    void SetDetails(bool isOn, int32_t level);
    void ShowLevelStages(); // the button's action
    // Shows the icon as won, current or locked for the level reached, with a won level's stage and
    // medals.
    void ShowProgress(int32_t levelReached, const LevelProgress::Level& progress);
};

/*
 * Shows a level's number on the map and passes a press on to the stage selector. LevelsMapPanel
 * sets the label, the button and AllOpned beforehand, and the press sends AllOpned along so that
 * the selector knows whether to open the stages.
 */
#include "game/progression/Level_Icon.h"

#include <string>

#include "engine/core/Reflect.h"
#include "game/progression/StagesSelector.h"

SKY_REGISTER_ENUM_NAMED(Level_Icon::levelUI, Level_Icon_levelUI, "Level_Icon.levelUI",
                        {{"one", 0},
                         {"two", 1},
                         {"three", 2},
                         {"four", 3},
                         {"five", 4},
                         {"six", 5},
                         {"seven", 6},
                         {"eight", 7},
                         {"nine", 8},
                         {"ten", 9},
                         {"eleven", 10},
                         {"twelve", 11}});

SKY_REGISTER_COMPONENT(Level_Icon) {
    r.Field("_levelUI", &Level_Icon::_levelUI);
    r.Field("levelTexxt", &Level_Icon::levelTexxt);
    r.Field("levelDownText", &Level_Icon::levelDownText);
    r.Field("stars", &Level_Icon::stars);
    r.Field("levelButton", &Level_Icon::levelButton);
    r.Field("AllOpned", &Level_Icon::AllOpned);
    r.Action("ShowLevelStages", &Level_Icon::ShowLevelStages);
}

// The number shown comes from the icon's place in the map's list, while ShowLevelStages works it
// out from _levelUI. The two have to agree: the icon at element 2 needs levelUI::three to show and
// open level 3.
void Level_Icon::SetDetails(bool isOn, int32_t level) {
    if (levelTexxt) levelTexxt->SetText(std::to_string(level));
    if (levelButton) levelButton->interactable = isOn;
}

void Level_Icon::ShowLevelStages() {
    if (StagesSelector* selector = StagesSelector::instance.Get())
        selector->OpenLevelStages(AllOpned, static_cast<int32_t>(_levelUI) + 1);
}

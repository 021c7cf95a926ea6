#include "game/progression/Level_Icon.h"

#include <algorithm>
#include <string>

#include "engine/core/Reflect.h"
#include "game/progression/StagesSelector.h"
#include "game/save/PersonalBests.h"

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
    r.Field("starImages", &Level_Icon::starImages);
    r.Field("starsRow", &Level_Icon::starsRow);
    r.Field("stageText", &Level_Icon::stageText);
    r.Field("bestText", &Level_Icon::bestText);
    r.Field("currentMark", &Level_Icon::currentMark);
    r.Field("wonColor", &Level_Icon::wonColor);
    r.Field("currentColor", &Level_Icon::currentColor);
    r.Field("litStar", &Level_Icon::litStar);
    r.Field("unlitStar", &Level_Icon::unlitStar);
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

void Level_Icon::ShowProgress(int32_t levelReached, const LevelProgress::Level& progress) {
    const int32_t level = static_cast<int32_t>(_levelUI) + 1;
    const bool won = level < levelReached;
    const bool current = level == levelReached;
    if (levelButton) levelButton->normalColor = won ? wonColor : currentColor;
    if (currentMark) currentMark->SetActive(current);
    if (starsRow) starsRow->SetActive(won);
    // The furthest stage won or medalled, and what it brought: a stage just opened and not flown yet
    // would show grey medals where the player has earned gold ones. A level won before its stages
    // were kept shows its first.
    int32_t stage = 1;
    for (int32_t s = 1; s <= static_cast<int32_t>(progress.medals.size()); ++s)
        if (s <= progress.stages || progress.MedalsOf(s) != 0) stage = s;
    const int32_t medals = won ? progress.MedalsOf(stage) : 0;
    const PersonalBest* best = won ? bests::Current().Find(PersonalBests::LevelKey(level, 1)) : nullptr;
    if (bestText) bestText->SetText(best ? bests::SecondsText(best->seconds) : std::string());
    for (size_t i = 0; i < starImages.size(); ++i)
        if (engine::ui::Image* star = starImages[i].Get())
            star->color = (medals & (1 << i)) ? litStar : unlitStar;
    if (stageText) {
        stageText->gameObject().SetActive(won);
        stageText->SetText("STAGE " + std::to_string(stage));
    }
}

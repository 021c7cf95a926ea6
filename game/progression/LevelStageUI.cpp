#include "game/progression/LevelStageUI.h"

#include <string>

#include "engine/core/Reflect.h"
#include "game/level/LevelManager.h"
#include "game/progression/LevelsMapPanel.h"
#include "game/progression/StagesSelector.h"
#include "game/progression/StartPanel.h"
#include "game/screens/StartScreen.h"
#include "game/state/GameManager.h"
#include "game/state/LevelsController.h"

SKY_REGISTER_COMPONENT(LevelStageUI) {
    r.Field("_stageLevel", &LevelStageUI::_stageLevel);
    r.Field("StageText", &LevelStageUI::StageText);
    r.Field("levelText", &LevelStageUI::levelText);
    r.Field("_button", &LevelStageUI::_button);
    r.Field("checkedOBJ", &LevelStageUI::checkedOBJ);
    r.Field("_color", &LevelStageUI::_color);
    r.Field("stage", &LevelStageUI::stage);
    r.Field("_level", &LevelStageUI::_level);
    r.Field("grantSummonCard", &LevelStageUI::grantSummonCard);
    r.Field("medalImages", &LevelStageUI::medalImages);
    r.Field("litMedal", &LevelStageUI::litMedal);
    r.Field("unlitMedal", &LevelStageUI::unlitMedal);
    r.Action("EnterLevel", &LevelStageUI::EnterLevel);
}

void LevelStageUI::SetUnAvaliable(int32_t level) {
    stage = static_cast<int32_t>(_stageLevel) + 1;
    if (_button) _button->interactable = false;
    if (levelText) levelText->SetText("LEVEL " + std::to_string(level));
    if (StageText) StageText->SetText("STAGE " + std::to_string(stage));
    _level = level;
    SetComplete(false);
}

// Colour, tick and grantSummonCard change together, so a ticked stage is one that no longer has
// the card flag set.
void LevelStageUI::SetComplete(bool value) {
    if (_button) _button->normalColor = value ? _color : engine::Color::White();
    if (checkedOBJ) checkedOBJ->SetActive(value);
    grantSummonCard = !value;
}

void LevelStageUI::SetAvaliable() {
    if (_button) _button->interactable = true;
}

void LevelStageUI::ShowMedals(int32_t medals) {
    for (size_t i = 0; i < medalImages.size(); ++i)
        if (engine::ui::Image* medal = medalImages[i].Get())
            medal->color = (medals & (1 << i)) ? litMedal : unlitMedal;
}

void LevelStageUI::EnterLevel() {
    LevelsMapPanel* map = LevelsMapPanel::instance.Get();
    if (map && map->Collection) map->Collection->SetActive(false);
    if (StagesSelector* selector = StagesSelector::instance.Get()) selector->CloseLevelStages();
    // The stage's battlefield is its level's; winning it again does not move the level reached on.
    GameManager* game = GameManager::instance.Get();
    if (game && _level < game->levelNo) {
        game->replayedLevel = _level;
        game->replayedStage = stage;
    }
    if (LevelManager* levels = LevelManager::instance.Get()) {
        levels->isLevelPicked = true;
        levels->levelNumber = _level - 1;
    }
    // The start screen brings the battle in; the map had put it away.
    if (StartPanel* panel = StartPanel::instance.Get()) panel->OpenStartPanel();
    if (StartScreen* start = StartScreen::instance.Get()) start->Play();
    if (map) map->JumpToGame(0);
    if (LevelsController* catalogue = LevelsController::instance.Get()) catalogue->StarterMachines();
}

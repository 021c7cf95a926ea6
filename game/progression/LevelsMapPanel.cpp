#include "game/progression/LevelsMapPanel.h"

#include "engine/core/Reflect.h"
#include "game/deck/Card_DW.h"
#include "game/deck/PlayerDeckPanel.h"
#include "game/progression/Level_Icon.h"
#include "game/progression/StartPanel.h"
#include "game/save/SaveManager.h"
#include "game/state/GameManager.h"
#include "game/waves/EnemyWavesManager.h"

engine::Ref<LevelsMapPanel> LevelsMapPanel::instance;

SKY_REGISTER_COMPONENT(LevelsMapPanel) {
    r.Field("Collection", &LevelsMapPanel::Collection);
    r.Field("level_Icons", &LevelsMapPanel::level_Icons);
    r.Action("OpenLevelsMap", &LevelsMapPanel::OpenLevelsMap);
    r.Action("CloseLevelsMap", &LevelsMapPanel::CloseLevelsMap);
    r.Action("SetAllLevelData", &LevelsMapPanel::SetAllLevelData);
    r.Action("JumpToGame", &LevelsMapPanel::JumpToGame);
}

void LevelsMapPanel::OpenLevelsMap() {
    if (Collection) Collection->SetActive(true);
    if (StartPanel* start = StartPanel::instance.Get()) start->CloseStartPanel();
}

void LevelsMapPanel::CloseLevelsMap() {
    if (StartPanel* start = StartPanel::instance.Get()) start->OpenStartPanel();
    if (Collection) Collection->SetActive(false);
}

void LevelsMapPanel::SetAllLevelData() {
    const int32_t icons = static_cast<int32_t>(level_Icons.size());
    for (int32_t i = 0; i < icons; ++i)
        if (Level_Icon* icon = level_Icons[static_cast<size_t>(i)].Get()) icon->SetDetails(false, i + 1);
    const int32_t reached = GameManager::instance ? GameManager::instance->levelNo : 1;
    // Levels before the one reached are won: all their stages are open.
    for (int32_t i = 0; i < reached && i < icons; ++i) {
        if (i > 0)
            if (Level_Icon* won = level_Icons[static_cast<size_t>(i - 1)].Get()) won->AllOpned = true;
        if (Level_Icon* icon = level_Icons[static_cast<size_t>(i)].Get()) icon->SetDetails(true, i + 1);
    }
    // Won, current and locked told apart, each won level with its stage and that stage's medals.
    const SaveManager* save = SaveManager::instance.Get();
    for (int32_t i = 0; i < icons; ++i)
        if (Level_Icon* icon = level_Icons[static_cast<size_t>(i)].Get())
            icon->ShowProgress(reached, save ? save->progress.Of(i + 1) : LevelProgress::Level{});
    // Beyond the last icon the last level is won as well.
    if (reached > icons && icons > 0)
        if (Level_Icon* last = level_Icons.back().Get()) last->AllOpned = true;
    // The deck's cards take their saved levels again.
    if (PlayerDeckPanel* deck = PlayerDeckPanel::instance.Get())
        for (const engine::Ref<Card_DW>& card : deck->card_DWs)
            if (card) card->Intlilze();
}

// The argument is ignored: the waves are asked to start from 0 whatever is passed. The playing
// state is set before the waves start, and hasStartedWaves is raised after.
void LevelsMapPanel::JumpToGame(int32_t) {
    if (GameManager* game = GameManager::instance.Get())
        game->playingState = GameManager::PlayingState::Playing;
    if (StartPanel* start = StartPanel::instance.Get()) start->CloseStartPanel();
    if (Collection) Collection->SetActive(false);
    if (EnemyWavesManager* waves = EnemyWavesManager::instance.Get()) {
        waves->StartAllWaves(0);
        waves->hasStartedWaves = true;
    }
}

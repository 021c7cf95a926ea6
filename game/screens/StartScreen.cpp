#include "game/screens/StartScreen.h"

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "game/level/LevelManager.h"
#include "game/progression/LevelsMapPanel.h"
#include "game/save/SaveManager.h"
#include "game/state/GameManager.h"

using namespace engine;

Ref<StartScreen> StartScreen::instance;

namespace {
// The button under the screen whose click calls its Play (with whatever else that click does).
ui::Button* OwnPlayButton(StartScreen& screen) {
    std::vector<ui::Button*> buttons;
    screen.gameObject().GetComponentsInChildren(buttons);
    for (ui::Button* button : buttons)
        for (const EventCall& call : button->onClick.calls)
            if (call.target.Get() == &screen.gameObject() && call.action && call.action->name == "Play")
                return button;
    return nullptr;
}
} // namespace

void StartScreen::OnCreate() {
    instance = this;
}

void StartScreen::OnStart() {
    if (GameManager* game = GameManager::instance.Get()) {
        if (!soundToggles.empty()) game->soundToggles = soundToggles;
        if (!hapticsToggles.empty()) game->hapticsToggles = hapticsToggles;
        game->IsSoundOn(game->isSoundOn);
        game->IsHapticOn(game->isHapticOn);
    }
    if (loadSave && SaveManager::instance && !SaveManager::instance->hasLoaded) SaveManager::instance->Load();
    showLevel_ = StartRoutine(ShowLevel());
}

// The level shown is the saved one, so the label waits for the save as the other level texts do.
Routine StartScreen::ShowLevel() {
    co_await WaitUntil{[] { return SaveManager::instance && SaveManager::instance->hasLoaded; }};
    if (levelText && GameManager::instance)
        levelText->SetText("Level " + std::to_string(GameManager::instance->levelNo));
    showLevel_.Clear();
    // Back from the pause menu to the map: the map opens over the start screen, as its MAP opens it.
    if (GameManager* game = GameManager::instance.Get(); game && game->mapOnStart) {
        game->mapOnStart = false;
        if (LevelsMapPanel* map = LevelsMapPanel::instance.Get()) {
            map->SetAllLevelData();
            map->OpenLevelsMap();
        }
    }
    // After a retry the level starts again at once, as the player's own press of Play starts it.
    if (GameManager* game = GameManager::instance.Get(); game && game->playOnStart) {
        game->playOnStart = false;
        // A retried stage of a won level is its level's battlefield again, at the same tier.
        if (LevelManager* levels = LevelManager::instance.Get(); levels && game->replayedLevel > 0) {
            levels->isLevelPicked = true;
            levels->levelNumber = game->replayedLevel - 1;
        }
        if (ui::Button* play = OwnPlayButton(*this))
            play->Click();
        else
            Play();
    }
}

bool StartScreen::isShown() const {
    return gameObject().activeSelf();
}

void StartScreen::Play() {
    if (!isShown()) return; // a second press in the same frame starts nothing twice
    gameObject().SetActive(false);
    for (const Ref<GameObject>& panel : battlePanels)
        if (panel) panel->SetActive(true);
    for (const Ref<GameObject>& backdrop : hiddenOnPlay)
        if (backdrop) backdrop->SetActive(false);
    if (SaveManager::instance) SaveManager::instance->SecondLoad();
}

void StartScreen::SoundButton() {
    if (GameManager* game = GameManager::instance.Get()) game->SoundButton();
}

void StartScreen::HapticButton() {
    if (GameManager* game = GameManager::instance.Get()) game->HapticButton();
}

SKY_REGISTER_COMPONENT(StartScreen) {
    r.Field("levelText", &StartScreen::levelText);
    r.Field("battlePanels", &StartScreen::battlePanels);
    r.Field("hiddenOnPlay", &StartScreen::hiddenOnPlay);
    r.Field("soundToggles", &StartScreen::soundToggles);
    r.Field("hapticsToggles", &StartScreen::hapticsToggles);
    r.Field("loadSave", &StartScreen::loadSave);
    r.Action("Play", &StartScreen::Play);
    r.Action("SoundButton", &StartScreen::SoundButton);
    r.Action("HapticButton", &StartScreen::HapticButton);
}

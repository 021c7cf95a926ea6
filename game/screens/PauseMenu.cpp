#include "game/screens/PauseMenu.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Clock.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "game/screens/StartScreen.h"
#include "game/state/GameManager.h"

using namespace engine;

Ref<PauseMenu> PauseMenu::instance;

namespace {
// Element 0 shows while the switch is on, element 1 while it is off.
void ShowSwitch(const std::vector<Ref<GameObject>>& toggles, bool on) {
    if (toggles.size() > 0 && toggles[0]) toggles[0]->SetActive(on);
    if (toggles.size() > 1 && toggles[1]) toggles[1]->SetActive(!on);
}
} // namespace

void PauseMenu::OnCreate() {
    instance = this;
}

void PauseMenu::OnStart() {
    if (collection) collection->SetActive(false);
    ShowSwitches();
}

// A scene that goes while the menu is open (a reload it did not ask for) leaves nothing stopped.
void PauseMenu::OnDestroy() {
    if (open_) Close();
    if (instance.Get() == this) instance = nullptr;
}

bool PauseMenu::isOpen() const {
    return open_;
}

bool PauseMenu::InBattle() const {
    if (StartScreen* start = StartScreen::instance.Get(); start && start->isShown()) return false;
    GameManager* game = GameManager::instance.Get();
    return game && !game->hasWon && !game->hasLost;
}

void PauseMenu::Open() {
    if (open_ || !InBattle()) return;
    open_ = true;
    heldTimeScale_ = time::Scale();
    time::SetScale(0);
    if (GameManager* game = GameManager::instance.Get()) {
        heldInput_ = game->gameInputEnabled;
        game->gameInputEnabled = false;
    }
    Mixer::Current().Pause(true);
    ShowSwitches();
    if (collection) collection->SetActive(true);
}

void PauseMenu::Close() {
    open_ = false;
    time::SetScale(heldTimeScale_);
    if (GameManager* game = GameManager::instance.Get()) game->gameInputEnabled = heldInput_;
    Mixer::Current().Pause(false);
    if (collection) collection->SetActive(false);
}

void PauseMenu::Resume() {
    if (open_) Close();
}

void PauseMenu::Restart() {
    Resume();
    time::SetScale(1); // a lesson's stopped time does not carry into the new start
    GameManager* game = GameManager::instance.Get();
    if (!game) return;
    game->RetryFunction();
}

void PauseMenu::BackToMap() {
    Resume();
    time::SetScale(1);
    GameManager* game = GameManager::instance.Get();
    if (!game) return;
    game->mapOnStart = true;
    game->RestartFunction();
}

void PauseMenu::ShowSwitches() {
    GameManager* game = GameManager::instance.Get();
    if (!game) return;
    ShowSwitch(soundToggles, game->isSoundOn);
    ShowSwitch(musicToggles, game->isMusicOn);
    ShowSwitch(hapticsToggles, game->isHapticOn);
    ShowSwitch(cameraShakeToggles, game->isCameraShakeOn);
    ShowSwitch(screenFlashToggles, game->isScreenFlashOn);
    ShowSwitch(ghostToggles, game->isGhostOn);
}

void PauseMenu::SoundButton() {
    if (GameManager* game = GameManager::instance.Get()) game->SoundButton();
    ShowSwitches();
}

void PauseMenu::MusicButton() {
    if (GameManager* game = GameManager::instance.Get()) game->MusicButton();
    ShowSwitches();
}

void PauseMenu::HapticButton() {
    if (GameManager* game = GameManager::instance.Get()) game->HapticButton();
    ShowSwitches();
}

void PauseMenu::CameraShakeButton() {
    if (GameManager* game = GameManager::instance.Get()) game->CameraShakeButton();
    ShowSwitches();
}

void PauseMenu::ScreenFlashButton() {
    if (GameManager* game = GameManager::instance.Get()) game->ScreenFlashButton();
    ShowSwitches();
}

void PauseMenu::GhostButton() {
    if (GameManager* game = GameManager::instance.Get()) game->GhostButton();
    ShowSwitches();
}

// --- For the platform ---------------------------------------------------------------------------------

bool PauseMenu::Back() {
    PauseMenu* menu = instance.Get();
    if (!menu) return false;
    if (menu->isOpen()) {
        menu->Resume();
        return true;
    }
    if (!menu->InBattle()) return false;
    menu->Open();
    return true;
}

bool PauseMenu::PauseBattle() {
    PauseMenu* menu = instance.Get();
    if (!menu) return false;
    menu->Open();
    return menu->isOpen();
}

bool PauseMenu::IsPaused() {
    PauseMenu* menu = instance.Get();
    return menu && menu->isOpen();
}

SKY_REGISTER_COMPONENT(PauseMenu) {
    r.Field("collection", &PauseMenu::collection);
    r.Field("soundToggles", &PauseMenu::soundToggles);
    r.Field("musicToggles", &PauseMenu::musicToggles);
    r.Field("hapticsToggles", &PauseMenu::hapticsToggles);
    r.Field("cameraShakeToggles", &PauseMenu::cameraShakeToggles);
    r.Field("screenFlashToggles", &PauseMenu::screenFlashToggles);
    r.Field("ghostToggles", &PauseMenu::ghostToggles);
    r.Action("Open", &PauseMenu::Open);
    r.Action("Resume", &PauseMenu::Resume);
    r.Action("Restart", &PauseMenu::Restart);
    r.Action("BackToMap", &PauseMenu::BackToMap);
    r.Action("SoundButton", &PauseMenu::SoundButton);
    r.Action("MusicButton", &PauseMenu::MusicButton);
    r.Action("HapticButton", &PauseMenu::HapticButton);
    r.Action("CameraShakeButton", &PauseMenu::CameraShakeButton);
    r.Action("ScreenFlashButton", &PauseMenu::ScreenFlashButton);
    r.Action("GhostButton", &PauseMenu::GhostButton);
}

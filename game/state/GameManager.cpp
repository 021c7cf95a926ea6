#include "game/state/GameManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Mixer.h"
#include "engine/core/Reflect.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/feedback/CameraShakeFeedback.h"
#include "engine/feedback/ColorGradingFeedback.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/NumberText.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Gui.h"
#include "game/canvas/MainCanvas.h"
#include "game/save/SaveData.h"
#include "game/save/SaveManager.h"
#include "game/sound/HelocptierSoundManager.h"
#include "game/state/AnalyticsEvents.h"
#include "game/state/GameHooks.h"

using namespace engine;

Ref<GameManager> GameManager::instance;

namespace {
void SaveNow() {
    if (SaveManager::instance) SaveManager::instance->Save();
}
void SaveSettings() {
    if (SaveManager::instance) SaveManager::instance->SaveSettings();
}
void DelayedSave() {
    if (SaveManager::instance) SaveManager::instance->AsynchronousSave();
}
void ShowPanels(GameManager::PlayingState state) {
    if (MainCanvas::instance) MainCanvas::instance->PanelsVisibility(state);
}
void CurrencyChanged() {
    if (MainCanvas::instance) MainCanvas::instance->UpdateCurrencyText();
    DelayedSave();
}
// Element 0 shows while the switch is on, element 1 while it is off.
void ShowToggle(const std::vector<Ref<GameObject>>& toggles, bool on) {
    if (toggles.size() > 0 && toggles[0]) toggles[0]->SetActive(on);
    if (toggles.size() > 1 && toggles[1]) toggles[1]->SetActive(!on);
}
} // namespace

// --- Lifecycle ------------------------------------------------------------------------------------

void GameManager::OnCreate() {
    World::Current().DontDestroyOnLoad(&gameObject());
    // The Ref tests false when it holds no manager, so the first one created claims the instance
    // and each one after it takes the other branch.
    if (!instance)
        instance = this;
    else
        Destroy(&gameObject()); // the first manager carries the game from scene to scene
    SetScreenResolution(targetResolution);
}

// A later copy waits for its end-of-frame destruction; it must not report or react to keys.
void GameManager::OnStart() {
    // Without this check each scene load that brings its own manager could report the start of
    // play again.
    if (instance.Get() != this) return;
    AnalyticsEvents::GameplayStarted();
}

void GameManager::OnUpdate() {
    if (instance.Get() != this) return;
    Testing();
}

void GameManager::OnDrawGui() {
    if (instance.Get() != this || !isShowingFPS) return;
    ui::gui::Label label;
    label.rect = {0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    label.alignment = ui::TextAnchor::LowerLeft;
    // Two percent of the screen height in whole pixels: a height of 1280 gives 2560 / 100 = 25.
    label.fontSize = Screen::height * 2 / 100;
    label.color = Color::Black();
    label.text = FrameTimeText();
    ui::gui::DrawLabel(std::move(label));
}

// --- Properties -----------------------------------------------------------------------------------

void GameManager::HasStarted(bool value) {
    hasStarted = value;
    // A touch after the end must not put a finished level back into play under its end panel.
    if (!value || LevelOver()) return;
    playingState = PlayingState::Playing;
    ShowPanels(PlayingState::Playing);
}

void GameManager::IsEoL(bool value) {
    isEoL = value;
    playingState = PlayingState::Eol;
}

void GameManager::HasWon(bool value) {
    // A level ends once: a second win, or a win after a loss, neither pays nor raises the level.
    if (value && (hasWon || hasLost)) return;
    hasWon = value;
    if (!value) return;
    AnalyticsEvents::LevelCompleted();
    AnalyticsEvents::MissionCompleted(std::to_string(levelNo), "100");
    playingState = PlayingState::Winning;
    ShowPanels(PlayingState::Winning);
    // Past the last level the game stays on it: the number never runs past what a save may hold.
    if (replayedLevel == 0 && dailyDate == 0) {
        levelNo = std::min(levelNo, kLastLevelNo - 1) + 1;
        levelNoText = std::min(levelNoText, kLastLevelNo - 1) + 1;
    }
    SaveNow();
}

void GameManager::HasLost(bool value) {
    if (value && (hasWon || hasLost)) return; // a won level stays won, a lost one lost once
    hasLost = value;
    if (value) {
        AnalyticsEvents::MissionFailed(std::to_string(levelNo));
        AnalyticsEvents::LevelFailed("PlayerLost");
        playingState = PlayingState::Losing;
        ShowPanels(PlayingState::Losing);
    }
    // While the flag is set the save manager writes nothing; clearing it writes what was kept.
    SaveNow();
}

void GameManager::IsSoundOn(bool value) {
    isSoundOn = value;
    ShowToggle(soundToggles, value);
    // Off silences the game's sound effects; sounds keep their time, so switching back on
    // mid-blast picks the blast up where it is. The music has a switch of its own.
    Mixer::Current().BusOn(Bus::Effects, value);
}

void GameManager::IsMusicOn(bool value) {
    isMusicOn = value;
    Mixer::Current().BusOn(Bus::Music, value);
}

// Off holds back every camera shake, and every screen flash (the red one of a lost heart included).
void GameManager::IsCameraShakeOn(bool value) {
    isCameraShakeOn = value;
    feedback::CameraShakeFeedback::SetEnabled(value);
}

void GameManager::IsScreenFlashOn(bool value) {
    isScreenFlashOn = value;
    feedback::ColorGradingFeedback::SetEnabled(value);
}

void GameManager::IsHapticOn(bool value) {
    isHapticOn = value;
    ShowToggle(hapticsToggles, value);
    haptics::SetEnabled(value);
}

// --- Operations -----------------------------------------------------------------------------------

void GameManager::SoundButton() {
    IsSoundOn(!IsSoundOn());
    SaveNow();
}

void GameManager::HapticButton() {
    IsHapticOn(!IsHapticOn());
    SaveNow();
}

void GameManager::MusicButton() {
    IsMusicOn(!IsMusicOn());
    SaveSettings();
}

void GameManager::CameraShakeButton() {
    IsCameraShakeOn(!IsCameraShakeOn());
    SaveSettings();
}

void GameManager::ScreenFlashButton() {
    IsScreenFlashOn(!IsScreenFlashOn());
    SaveSettings();
}

void GameManager::GhostButton() {
    IsGhostOn(!IsGhostOn());
    SaveSettings();
}

// The balance stays within kMostCash either way, where a float holds each whole coin exactly.
void GameManager::GetCash(int32_t value) {
    _currency =
        static_cast<float>(std::clamp(static_cast<double>(_currency) + static_cast<double>(value),
                                      -static_cast<double>(kMostCash), static_cast<double>(kMostCash)));
    CurrencyChanged();
    if (value > 0)
        if (HelocptierSoundManager* sound = HelocptierSoundManager::Instance.Get()) sound->PlayCoinSound();
}

// Callers check that the player can afford it; the balance may go below zero.
void GameManager::SpendCash(int32_t value) {
    _currency =
        static_cast<float>(std::clamp(static_cast<double>(_currency) - static_cast<double>(value),
                                      -static_cast<double>(kMostCash), static_cast<double>(kMostCash)));
    CurrencyChanged();
}

void GameManager::SetScreenResolution(int32_t getResolution) {
    // The width is only ever lowered, never raised. The height follows in proportion: 1440 by 2560
    // with a target of 720 becomes 2560 / 1440 * 720 = 1280. The frame rate below is set in either
    // case.
    if (Screen::width > getResolution) {
        float height = static_cast<float>(Screen::height) / static_cast<float>(Screen::width) *
                       static_cast<float>(getResolution);
        Screen::SetResolution(getResolution, static_cast<int>(std::nearbyint(height)), true); // ties to even
    }
    Screen::targetFrameRate = targetFps;
}

void GameManager::RestartFunction() {
    playingState = PlayingState::Idle;
    hasStarted = false;
    replayedLevel = 0;
    replayedStage = 0;
    dailyDate = 0;
    levelDecided = false;
    HasWon(false);
    HasLost(false);   // writes the save: cash earned before a loss survives the restart
    tween::KillAll(); // with their pools
    World::Current().ReloadActiveScene();
}

void GameManager::RetryFunction() {
    const int32_t level = replayedLevel, stage = replayedStage;
    playOnStart = true;
    RestartFunction(); // the scene reloads at the end of the frame
    replayedLevel = level;
    replayedStage = stage;
}

void GameManager::PauseFunction() {
    // Scaled game time stands still at zero, while unscaled time runs on, which is what the frame
    // time average reads.
    time::SetScale(0);
    gameInputEnabled = false;
}

void GameManager::ResumeFunction() {
    // Always returns to normal speed, so a rate chosen with the testing keys is not restored after
    // a pause.
    time::SetScale(1);
    gameInputEnabled = true;
}

void GameManager::Testing() {
    if (!isTesting) return;
    // A running average that moves a tenth of the way to each new frame time: from 0.020 s, one
    // frame of 0.120 s gives 0.030 s. Unscaled time keeps it true while the game is paused or sped
    // up.
    deltaTime += (time::UnscaledDelta() - deltaTime) * 0.1f;

    const Keyboard& keys = World::Current().keyboard();
    if (keys.GetKeyDown(Key::Digit1)) time::SetScale(0);
    if (keys.GetKeyDown(Key::Digit2)) time::SetScale(0.5f);
    if (keys.GetKeyDown(Key::Digit3)) time::SetScale(1);
    // Adds to the current scale on every press, so from 1 it goes to 2, then 3; key 3 brings it
    // back to 1.
    if (keys.GetKeyDown(Key::Digit4)) time::SetScale(time::Scale() + 1);
    if (keys.GetKeyDown(Key::R)) RestartFunction();
    if (keys.GetKeyDown(Key::Backspace) && SaveManager::instance) SaveManager::instance->DeleteSaveData();
    if (keys.GetKeyDown(Key::W) && GameHooks::startWonRoutine) GameHooks::startWonRoutine();
    if (keys.GetKeyDown(Key::M)) GetCash(10000);
}

std::string GameManager::FrameTimeText() const {
    using platform::FixedText;
    // Seconds become milliseconds and their inverse the rate: 0.020 reads as 20.0 ms and 50 fps.
    return FixedText(deltaTime * 1000.0f, 1) + " ms (" + FixedText(1.0f / deltaTime, 0) + " fps )";
}

// --- Registry -------------------------------------------------------------------------------------

SKY_REGISTER_ENUM_NAMED(GameManager::PlayingState, PlayingState, "GameManager.PlayingState",
                        {{"Idle", 0},
                         {"Playing", 1},
                         {"Eol", 2},
                         {"Winning", 3},
                         {"Losing", 4},
                         {"Battling", 5},
                         {"Fighting", 6}});

SKY_REGISTER_COMPONENT(GameManager) {
    r.Field("isTesting", &GameManager::isTesting);
    r.Field("saveDisabled", &GameManager::saveDisabled);
    r.Field("isShowingFPS", &GameManager::isShowingFPS);
    r.Field("targetResolution", &GameManager::targetResolution);
    r.Field("targetFps", &GameManager::targetFps);
    r.Field("playingState", &GameManager::playingState);
    r.Field("currencyType", &GameManager::currencyType);
    r.Field("gameInputEnabled", &GameManager::gameInputEnabled);
    r.Field("sensitivity", &GameManager::sensitivity);
    r.Field("levelNo", &GameManager::levelNo);
    r.Field("levelNoText", &GameManager::levelNoText);
    r.Field("_currency", &GameManager::_currency);
    r.Field("hasStarted", &GameManager::hasStarted);
    r.Field("isEoL", &GameManager::isEoL);
    r.Field("hasWon", &GameManager::hasWon);
    r.Field("hasLost", &GameManager::hasLost);
    r.Field("isSoundOn", &GameManager::isSoundOn);
    r.Field("soundToggles", &GameManager::soundToggles);
    r.Field("isHapticOn", &GameManager::isHapticOn);
    r.Field("hapticsToggles", &GameManager::hapticsToggles);
    r.Field("isMusicOn", &GameManager::isMusicOn);
    r.Field("isCameraShakeOn", &GameManager::isCameraShakeOn);
    r.Field("isScreenFlashOn", &GameManager::isScreenFlashOn);
    r.Field("isGhostOn", &GameManager::isGhostOn);
    r.Action("SoundButton", &GameManager::SoundButton);
    r.Action("HapticButton", &GameManager::HapticButton);
    r.Action("MusicButton", &GameManager::MusicButton);
    r.Action("CameraShakeButton", &GameManager::CameraShakeButton);
    r.Action("ScreenFlashButton", &GameManager::ScreenFlashButton);
    r.Action("GhostButton", &GameManager::GhostButton);
    r.Action("GetCash", &GameManager::GetCash);
    r.Action("SpendCash", &GameManager::SpendCash);
    r.Action("SetScreenResolution", &GameManager::SetScreenResolution);
    r.Action("RestartFunction", &GameManager::RestartFunction);
    r.Action("PauseFunction", &GameManager::PauseFunction);
    r.Action("ResumeFunction", &GameManager::ResumeFunction);
}

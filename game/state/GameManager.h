#pragma once
// The game-state singleton: the playing state of the level, the cash balance, the level number, the
// sound and haptics switches, screen settings, restart, pause and resume, and the developer testing
// mode. It survives scene reloads, so its values carry from one level to the next.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/state/VariablesExtensions.h"

class GameManager : public engine::Component {
public:
    enum class PlayingState : int32_t {
        Idle = 0,
        Playing = 1,
        Eol = 2,
        Winning = 3,
        Losing = 4,
        Battling = 5,
        Fighting = 6
    };

    // --- Fields, in declaration order -------------------------------------------------------------
    static engine::Ref<GameManager> instance;
    bool isTesting = false;
    bool saveDisabled = false;
    bool isShowingFPS = false;
    int32_t targetResolution = 720;
    int32_t targetFps = 60;
    PlayingState playingState = PlayingState::Idle;
    VariablesExtensions::CurrencyType currencyType = VariablesExtensions::CurrencyType::Cash;
    bool gameInputEnabled = true;
    float sensitivity = 1;
    int32_t levelNo = 1;
    int32_t levelNoText = 1;
    float _currency = 0;
    bool hasStarted = false;
    bool isEoL = false;
    bool hasWon = false;
    bool hasLost = false;
    bool isSoundOn = true;
    std::vector<engine::Ref<engine::GameObject>> soundToggles;
    bool isHapticOn = true;
    std::vector<engine::Ref<engine::GameObject>> hapticsToggles;
    // The switches kept in the settings file beside the save (game/save/PlayerSettings.h).
    bool isMusicOn = true;
    bool isCameraShakeOn = true;
    bool isScreenFlashOn = true;
    bool isGhostOn = true; // the best run of the level flown beside the player
    float deltaTime = 0;
    // A won level played again from the stage selector: winning it pays but keeps the level reached.
    int32_t replayedLevel = 0;
    // The stage of that level being flown (2 to 6); the level's own first win is its stage 1.
    int32_t replayedStage = 0;
    // The day's battlefield being flown (its date as 20270104), 0 otherwise: winning it pays once a
    // day and keeps the level reached. Not saved.
    int32_t dailyDate = 0;
    // Set by a retry before the scene reloads: the next start screen presses its own Play as soon as
    // the save is in, so a lost level starts again at once. Not saved.
    bool playOnStart = false;
    // Set by the pause menu's way back to the map before the scene reloads: the next start screen
    // opens the level map as soon as the save is in. Not saved.
    bool mapOnStart = false;
    // The level's end is decided: its last target fell (the win is on its way) or it was lost. From
    // then on nothing in the battle pays, counts or changes the outcome. Cleared by a restart.
    bool levelDecided = false;
    // A win's offer of the hangar: the balance before the win was paid, kept over the reload until
    // the start panel has looked whether the win made something new affordable (-1: none waiting).
    float shopOfferFrom = -1;

    // --- Properties -------------------------------------------------------------------------------
    float Currency() const { return _currency; }
    void Currency(float value) { _currency = value; }
    bool HasStarted() const { return hasStarted; }
    void HasStarted(bool value);
    bool IsEoL() const { return isEoL; }
    void IsEoL(bool value);
    bool HasWon() const { return hasWon; }
    void HasWon(bool value);
    bool HasLost() const { return hasLost; }
    void HasLost(bool value);
    bool IsSoundOn() const { return isSoundOn; }
    void IsSoundOn(bool value);
    bool IsHapticOn() const { return isHapticOn; }
    void IsHapticOn(bool value);
    bool IsMusicOn() const { return isMusicOn; }
    void IsMusicOn(bool value);
    bool IsCameraShakeOn() const { return isCameraShakeOn; }
    void IsCameraShakeOn(bool value);
    bool IsScreenFlashOn() const { return isScreenFlashOn; }
    void IsScreenFlashOn(bool value);
    bool IsGhostOn() const { return isGhostOn; }
    void IsGhostOn(bool value) { isGhostOn = value; }

    // True once the level has ended, or its win is decided: the battle pays and counts no more.
    bool LevelOver() const { return levelDecided || hasWon || hasLost; }

    // --- Operations -------------------------------------------------------------------------------
    void SoundButton();
    void HapticButton();
    // The settings file's switches: flipped and written at once.
    void MusicButton();
    void CameraShakeButton();
    void ScreenFlashButton();
    void GhostButton();
    void GetCash(int32_t value);
    void SpendCash(int32_t value);
    void SetScreenResolution(int32_t getResolution);
    void RestartFunction(); // also discards every running tween
    // A retry: the restart, then the same level, or the same stage of a won level, flown again at once.
    void RetryFunction();
    void PauseFunction();
    void ResumeFunction();
    void Testing(); // the testing keys; W starts the airship's win routine through GameHooks
    std::string FrameTimeText() const; // the overlay's text

    // --- Hooks ------------------------------------------------------------------------------------
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDrawGui() override;
};

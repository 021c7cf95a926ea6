#pragma once
// The battle's pause: a button on the battle screen and the menu it opens (Resume, Restart, back to
// the map, and the player's switches: Sound, Music, Haptics, camera shake, screen flash, the ghost). While
// the menu is open the game stands still: time stopped, the airship's controls off, every sound held where it
// is; Resume gives back exactly what was running before (a lesson that had stopped time keeps it stopped).
// Escape, a phone's back button and the browser page going out of sight open it instead of leaving the
// battle.
//
//     PauseMenu::Back();          // Escape / back: opens the menu in battle, closes it when open
//     PauseMenu::PauseBattle();   // the page or the app went away: the player comes back to the menu

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PauseMenu : public engine::Component {
public:
    static engine::Ref<PauseMenu> instance;

    // --- Authored ---------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> collection; // the menu: its shade, card and buttons
    // Each switch's two pictures, shown while it is on and while it is off.
    std::vector<engine::Ref<engine::GameObject>> soundToggles;
    std::vector<engine::Ref<engine::GameObject>> musicToggles;
    std::vector<engine::Ref<engine::GameObject>> hapticsToggles;
    std::vector<engine::Ref<engine::GameObject>> cameraShakeToggles;
    std::vector<engine::Ref<engine::GameObject>> screenFlashToggles;
    std::vector<engine::Ref<engine::GameObject>> ghostToggles;

    // --- Actions ----------------------------------------------------------------------------------
    void Open(); // only in a battle still being fought; a second call changes nothing
    void Resume();
    void Restart();   // the same level again, from its start
    void BackToMap(); // leaves the battle for the level map
    void SoundButton();
    void MusicButton();
    void HapticButton();
    void CameraShakeButton();
    void ScreenFlashButton();
    void GhostButton();

    bool isOpen() const;
    // Whether a battle is on the screen that the menu may pause: the start screen is put away and
    // the level is neither won nor lost.
    bool InBattle() const;

    // --- For the platform ----------------------------------------------------------------------------
    // Escape or back: true when the menu took it (opened or closed); false outside a battle, where
    // the platform does its own thing with the key.
    static bool Back();
    // The game is going out of sight: a battle being fought is paused behind the menu. True when it
    // is paused now.
    static bool PauseBattle();
    static bool IsPaused(); // the menu of the live scene is open

    // --- Hooks ------------------------------------------------------------------------------------
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void ShowSwitches();
    void Close();
    bool open_ = false;
    float heldTimeScale_ = 1;
    bool heldInput_ = true;
};

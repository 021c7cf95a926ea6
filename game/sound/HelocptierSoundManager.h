#pragma once
// The interface's sounds and the airship's own: a click for every button pressed, the purchase
// "swap", the "perfect" chime, coins credited, bombs let go and the big bomb ready, one call per event.
// The clicks come by themselves: the manager listens to every button while it is enabled.

#include <cstddef>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"
#include "engine/ui/Widgets.h"

class HelocptierSoundManager : public engine::Component, public engine::ui::ButtonClickListener {
public:
    static engine::Ref<HelocptierSoundManager> Instance;
    HelocptierSoundManager() = default;
    ~HelocptierSoundManager() override; // never left listening
    HelocptierSoundManager(const HelocptierSoundManager&) = delete;
    HelocptierSoundManager& operator=(const HelocptierSoundManager&) = delete;

    // --- Authored clips ---------------------------------------------------------------------------
    std::vector<engine::AudioClip*> ClickSounds; // taken in turn, one a click
    engine::AudioClip* MatchSounds = nullptr;
    engine::AudioClip* PumpSounds = nullptr;
    engine::AudioClip* ShuffleSounds = nullptr;
    engine::AudioClip* SwapSound = nullptr;
    engine::AudioClip* BombDroping = nullptr; // a normal bomb let go
    engine::AudioClip* weapon = nullptr;      // the big bomb let go
    engine::AudioClip* BombReadySound = nullptr;
    engine::AudioClip* CoinSound = nullptr;

    // --- Events -----------------------------------------------------------------------------------
    void PlaySwapSound();      // an airship bought, speed or bombs upgraded
    void PlayPerfectSounds();  // for animations and buttons
    void PlayClickSound();     // a button pressed
    void PlayBombDroping();    // a normal bomb let go
    void PlayBigBombDroping(); // the big bomb let go
    void PlayBombReady();      // the big bomb loaded and its button awake
    void PlayCoinSound();      // cash credited

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnButtonClicked(const engine::ui::Button& button) override;

private:
    size_t nextClick_ = 0;
};

#pragma once
// The interface's sounds: the purchase "swap" and the "perfect" chime, one call per event.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"

class HelocptierSoundManager : public engine::Component {
public:
    static engine::Ref<HelocptierSoundManager> Instance;

    // --- Authored clips ---------------------------------------------------------------------------
    std::vector<engine::AudioClip*> ClickSounds;
    engine::AudioClip* MatchSounds = nullptr;
    engine::AudioClip* PumpSounds = nullptr;
    engine::AudioClip* ShuffleSounds = nullptr;
    engine::AudioClip* SwapSound = nullptr;
    engine::AudioClip* BombDroping = nullptr;
    engine::AudioClip* weapon = nullptr;

    // --- Events -----------------------------------------------------------------------------------
    void PlaySwapSound();     // an airship bought, speed or bombs upgraded
    void PlayPerfectSounds(); // for animations and buttons

    void OnCreate() override;
};

#pragma once
// The one-shot sound pool: a fixed set of audio sources lent out one sound at a time.
//
// A source is free when it is not playing. A lent-out source is handed back by its release
// routine one clip length later in game time, so pausing the game holds the release even though
// the sound itself plays on to its end. A sound that finds no free source is dropped: the pool
// never grows.

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/sound/GameSounds.h"

class SoundController : public engine::Component {
public:
    static engine::Ref<SoundController> instance;
    // The mixer's loudness limit once a pool is in the scene: over its 50 ms measure, just under
    // what the loudest sound may reach over 0.4 s.
    static constexpr float kMixLimit = 0.98f * kLoudestEvent * loudness::kExplosion;

    // --- Authored ---------------------------------------------------------------------------------
    std::vector<engine::Ref<engine::AudioSource>> audioSources; // the pool

    // --- State ------------------------------------------------------------------------------------
    std::vector<engine::Ref<engine::AudioSource>> activeSounds; // lent out, in lending order

    // --- Playing ----------------------------------------------------------------------------------
    void PlaySound(engine::AudioClip* clip);    // dropped when no source is free or there is no clip
    engine::AudioSource* GetAudioSource();      // first free source in pool order, or none
    void AddSound(engine::AudioSource* player); // lends it out and schedules its release once
    void ReleaseSounds();                       // hands every lent-out source back at once

    void OnCreate() override;

private:
    engine::Routine Release(engine::Ref<engine::AudioSource> player, float seconds);
    void HandBack(engine::AudioSource& player);
};

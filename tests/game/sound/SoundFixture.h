#pragma once
// A small battlefield for sound tests: a hand-advanced mixer kept in step with the frames, a
// pool of three sources, and the two sound managers.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "game/sound/GroundSoundManager.h"
#include "game/sound/HelocptierSoundManager.h"
#include "game/sound/SoundController.h"

namespace sound_testing {

inline constexpr float kFrame = 1.0f / 60;

// `seconds` of a quiet constant level: long enough to tell apart, plain to read in the output.
inline engine::AudioClip Tone(const char* name, float seconds) {
    return engine::AudioClip(
        name, std::vector<float>(static_cast<size_t>(seconds * engine::kAudioSampleRate), 0.1f));
}

struct SoundScene {
    engine::Mixer mixer{16};
    engine::Mixer* outerMixer = engine::Mixer::SwapCurrent(&mixer);
    engine::World world;
    engine::AudioFrameSystem audio;
    SoundController* controller = nullptr;
    GroundSoundManager* ground = nullptr;
    HelocptierSoundManager* menu = nullptr;
    std::vector<engine::AudioSource*> players;
    engine::AudioClip halfSecond = Tone("half", 0.5f);

    explicit SoundScene(int poolSize = 3) {
        world.AddSystem(engine::AudioFrameSystem::kPhase, &audio);
        engine::GameObject* sounds = world.CreateObject("Sounds");
        engine::CreationScope scope(world);
        controller = sounds->AddComponent<SoundController>();
        ground = sounds->AddComponent<GroundSoundManager>();
        menu = sounds->AddComponent<HelocptierSoundManager>();
        for (int i = 0; i < poolSize; ++i) {
            auto* p = world.CreateObject("Player", &sounds->transform())->AddComponent<engine::AudioSource>();
            players.push_back(p);
            controller->audioSources.emplace_back(p);
        }
    }
    ~SoundScene() { engine::Mixer::SwapCurrent(outerMixer); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(kFrame);
    }
    // Real seconds, as whole frames (rounded up).
    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s / kFrame - 1e-3f))); }
    void TimeScale(float scale) { world.clock().timeScale = scale; }
    bool Lent(const engine::AudioSource* p) const {
        for (auto& r : controller->activeSounds)
            if (r == p) return true;
        return false;
    }
};

struct SoundFixture : ::testing::Test, SoundScene {};

} // namespace sound_testing

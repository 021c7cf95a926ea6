// The shipped game heard through the mixer's own output, with no device: level 1 flown by the
// autopilot for its first 20 seconds makes sound with the sound switch on and none with it off,
// the camera shakes as targets fall, and the busiest battle never runs the sound pool dry; 30 s of
// level 1 hold every kind of sound a battle should, each no louder than the loudness rule allows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/SimLevel.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"
#include "engine/content/Content.h"
#include "engine/platform/DataFolder.h"
#include "game/airship/AirshipEngineSound.h"
#include "game/sim/Autopilot.h"
#include "game/sound/FeedbacksController.h"
#include "game/sound/GameSounds.h"
#include "game/sound/SoundController.h"
#include "game/state/GameManager.h"

#include "tests/app/ShippedGame.h"

namespace {

struct Heard {
    std::vector<float> samples;
    int mostLent = 0; // the most pool players lent out at once
    int poolSize = 0;
    bool shook = false; // the big camera shake played
    float Peak() const {
        float p = 0;
        for (float s : samples) p = std::max(p, std::fabs(s));
        return p;
    }
};

// Flies `level` with the autopilot for `seconds` of game time and keeps what the mixer mixed.
Heard Fly(int level, double seconds, bool soundOn, bool musicOn = true) {
    test::FreshSave save("skyraid-audio");
    engine::Mixer mixer;
    engine::Mixer* outer = engine::Mixer::SwapCurrent(&mixer);
    Heard heard;
    {
        StartedLevel started(test::Shipped(), level, 7);
        EXPECT_EQ(started.error(), "");
        if (!started.error().empty()) {
            engine::Mixer::SwapCurrent(outer);
            return heard;
        }
        if (!soundOn && GameManager::instance) GameManager::instance->SoundButton(); // as the player taps it
        if (!musicOn && GameManager::instance) GameManager::instance->MusicButton();
        mixer.Record(&heard.samples);
        AutoPilot pilot;
        SimSession session(*started.world(), *started.input(), pilot);
        SoundController* pool = SoundController::instance.Get();
        if (pool) heard.poolSize = static_cast<int>(pool->audioSources.size());
        for (int64_t frame = 0; frame < static_cast<int64_t>(seconds * 60) && session.Frame(); ++frame) {
            if ((pool = SoundController::instance.Get()))
                heard.mostLent = std::max(heard.mostLent, static_cast<int>(pool->activeSounds.size()));
            if (FeedbacksController* f = FeedbacksController::instance.Get())
                heard.shook |= f->bigCameraShakeEffect && f->bigCameraShakeEffect->IsPlaying();
        }
        mixer.Record(nullptr);
    }
    engine::Mixer::SwapCurrent(outer);
    return heard;
}

} // namespace

TEST(GameAudioTest, TheFirstTwentySecondsOfLevelOneAreHeardWithSoundOnAndSilentWithSoundAndMusicOff) {
    Heard on = Fly(1, 20, true);
    ASSERT_GE(on.samples.size(), static_cast<size_t>(19 * engine::kAudioSampleRate));
    std::printf("level 1: peak %.3f over %zu samples\n", on.Peak(), on.samples.size());
    EXPECT_GT(on.Peak(), 0.05f) << "20 s of level 1 with the sound on made no sound";
    EXPECT_TRUE(on.shook) << "targets fell, yet the camera never shook";
    Heard musicOnly = Fly(1, 20, false);
    EXPECT_GT(musicOnly.Peak(), 0.0f) << "the music has a switch of its own";
    EXPECT_LT(musicOnly.Peak(), 0.5f * on.Peak()) << "the sound switch is off, yet the battle was heard";
    Heard off = Fly(1, 20, false, false);
    ASSERT_GE(off.samples.size(), static_cast<size_t>(19 * engine::kAudioSampleRate));
    EXPECT_EQ(off.Peak(), 0.0f) << "both switches are off, yet the game was heard";
}

// Level 8 is the busiest fight of the shipped levels: rockets from every side and units falling.
TEST(GameAudioTest, TheBusiestBattleNeverFindsEverySoundPlayerBusy) {
    Heard busy = Fly(8, 45, true);
    std::printf("level 8: at most %d of %d sound players lent out at once\n", busy.mostLent, busy.poolSize);
    ASSERT_GT(busy.poolSize, 0) << "the main scene has no sound pool";
    EXPECT_GT(busy.mostLent, 0);
    EXPECT_LT(busy.mostLent, busy.poolSize) << "a sound was dropped for want of a free player";
}

namespace {

// What 30 s of a battle was made of: every sound started, the mix, and the engine's hum frame by frame.
struct Battle {
    std::vector<float> samples;
    std::vector<engine::StartedSound> started;
    int frames = 0;
    int engineFrames = 0; // frames in which the engine's hum was playing
    int musicFrames = 0;  // frames in which the battle music was playing
    float leastThrottle = 1, mostThrottle = 0;
    int mostExplosions = 0; // explosion sounds heard at once
    std::map<std::string, int> Count() const {
        std::map<std::string, int> n;
        for (const auto& s : started) ++n[s.clip];
        return n;
    }
};

bool IsExplosion(const std::string& clip) {
    return clip == sounds::kExplosion || clip == sounds::kExplosionBig;
}

Battle FlyAndListen(int level, double seconds) {
    test::FreshSave save("skyraid-battle-sound");
    engine::Mixer mixer;
    engine::Mixer* outer = engine::Mixer::SwapCurrent(&mixer);
    Battle heard;
    mixer.LogStarts(&heard.started); // from the title on: its music, the click on Play
    mixer.Record(&heard.samples);
    {
        StartedLevel started(test::Shipped(), level, 7);
        EXPECT_EQ(started.error(), "");
        if (started.error().empty()) {
            AutoPilot pilot;
            SimSession session(*started.world(), *started.input(), pilot);
            auto engines = started.world()->FindObjectsOfType<AirshipEngineSound>();
            AirshipEngineSound* hum = engines.empty() ? nullptr : engines.front();
            for (; heard.frames < static_cast<int>(seconds * 60) && session.Frame(); ++heard.frames) {
                if (hum && hum->engineSource && hum->engineSource->isPlaying()) {
                    ++heard.engineFrames;
                    heard.leastThrottle = std::min(heard.leastThrottle, hum->throttle());
                    heard.mostThrottle = std::max(heard.mostThrottle, hum->throttle());
                }
                heard.musicFrames += mixer.PlayingCount(engine::Bus::Music) > 0;
                int blasts = 0;
                if (SoundController* pool = SoundController::instance.Get())
                    for (const auto& p : pool->audioSources)
                        blasts += p && p->isPlaying() && p->clip && IsExplosion(p->clip->name());
                heard.mostExplosions = std::max(heard.mostExplosions, blasts);
            }
        }
    }
    mixer.Record(nullptr);
    mixer.LogStarts(nullptr);
    engine::Mixer::SwapCurrent(outer);
    return heard;
}

float LoudnessOf(const std::string& clip) {
    const engine::AudioClip* c = engine::Assets::Get().Find<engine::AudioClip>(clip);
    return c ? engine::synth::Loudness(c->samples(), c->sampleRate()) : 0.0f;
}

// As loud as the sound can be heard: a loop's volume follows the game (the engine's speed, the
// music's fades) up to full, a one-shot keeps the volume it started with.
float LoudestHeard(const engine::StartedSound& s) {
    return LoudnessOf(s.clip) * (s.loop ? 1.0f : s.volume);
}

} // namespace

TEST(GameAudioTest, ThirtySecondsOfLevelOneSoundLikeABattleAndKeepTheLoudnessRule) {
    Battle b = FlyAndListen(1, 30);
    ASSERT_GE(b.frames, 30 * 60) << "the level ended before 30 s";
    auto n = b.Count();
    size_t nonZero = std::count_if(b.samples.begin(), b.samples.end(), [](float s) { return s != 0; });
    size_t rounded =
        std::count_if(b.samples.begin(), b.samples.end(), [](float s) { return std::fabs(s) > 0.8f; });
    std::printf("%.3f %% of samples rounded off by the limiter\n",
                100.0 * static_cast<double>(rounded) /
                    static_cast<double>(std::max<size_t>(1, b.samples.size())));
    std::printf("30 s of level 1: %zu samples, %.1f %% of them not silent\n", b.samples.size(),
                100.0 * static_cast<double>(nonZero) /
                    static_cast<double>(std::max<size_t>(1, b.samples.size())));
    std::printf(
        "engine heard in %d of %d frames, throttle %.2f to %.2f; battle music in %d frames; at most %d "
        "explosions at once\n",
        b.engineFrames, b.frames, b.leastThrottle, b.mostThrottle, b.musicFrames, b.mostExplosions);
    const float explosion = LoudnessOf(sounds::kExplosion);
    for (const auto& [clip, count] : n) {
        float played = 0;
        for (const auto& s : b.started)
            if (s.clip == clip) played = std::max(played, LoudestHeard(s));
        std::printf("  %-16s x%-3d loudness %.3f (%.2f x an explosion)\n", clip.c_str(), count, played,
                    played / explosion);
    }

    // Every kind of sound the battle should have, each as a sound of its own.
    EXPECT_EQ(b.engineFrames, b.frames) << "the engine must hum throughout";
    EXPECT_GT(b.mostThrottle - b.leastThrottle, 0.3f) << "the engine's sound must follow the airship's speed";
    EXPECT_GE(n[sounds::kBombDrop], 3) << "bombs let go without a sound";
    EXPECT_GE(n[sounds::kExplosion] + n[sounds::kExplosionBig], 3) << "targets fell without a sound";
    EXPECT_GE(n[sounds::kClick], 1) << "the Play button made no click";
    EXPECT_GE(n[sounds::kTitleMusic], 1);
    EXPECT_EQ(n[sounds::kBattleMusic], 1) << "one battle loop, started once and never cut";
    EXPECT_GE(b.musicFrames, b.frames - 60) << "the battle music must play throughout, after its fade";
    EXPECT_GT(static_cast<double>(nonZero), 0.9 * static_cast<double>(b.samples.size()));

    // The loudness rule, sound by sound as each was played, and the music under every effect.
    float quietestEffect = 1;
    for (const auto& s : b.started) {
        SCOPED_TRACE(s.clip);
        float loud = LoudestHeard(s);
        EXPECT_GT(loud, 0) << "a sound with no clip registered under its name";
        EXPECT_LE(loud, kLoudestEvent * explosion);
        if (s.bus == engine::Bus::Effects && !s.loop && s.clip != sounds::kClick)
            quietestEffect = std::min(quietestEffect, loud);
    }
    // And as a player hears it: however the sounds pile up, no 0.4 s of the battle is louder.
    const float mixed = engine::synth::Loudness(b.samples, engine::kAudioSampleRate);
    std::printf("the loudest 0.4 s of the mix: %.3f (%.2f x an explosion)\n", mixed, mixed / explosion);
    EXPECT_LE(mixed, kLoudestEvent * explosion);
    for (const auto& s : b.started) {
        if (s.bus != engine::Bus::Music) continue;
        SCOPED_TRACE(s.clip);
        EXPECT_LT(LoudestHeard(s), quietestEffect) << "the music must sit under the effects";
    }
}

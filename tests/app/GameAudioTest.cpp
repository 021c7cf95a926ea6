// The shipped game heard through the mixer's own output, with no device: level 1 flown by the
// autopilot for its first 20 seconds makes sound with the sound switch on and none with it off,
// the camera shakes as targets fall, and the busiest battle never runs the sound pool dry.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/SimLevel.h"
#include "engine/audio/Mixer.h"
#include "engine/content/Content.h"
#include "engine/platform/DataFolder.h"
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
Heard Fly(int level, double seconds, bool soundOn) {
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

TEST(GameAudioTest, TheFirstTwentySecondsOfLevelOneAreHeardWithSoundOnAndSilentWithSoundOff) {
    Heard on = Fly(1, 20, true);
    ASSERT_GE(on.samples.size(), static_cast<size_t>(19 * engine::kAudioSampleRate));
    std::printf("level 1: peak %.3f over %zu samples\n", on.Peak(), on.samples.size());
    EXPECT_GT(on.Peak(), 0.05f) << "20 s of level 1 with the sound on made no sound";
    EXPECT_TRUE(on.shook) << "targets fell, yet the camera never shook";
    Heard off = Fly(1, 20, false);
    ASSERT_GE(off.samples.size(), static_cast<size_t>(19 * engine::kAudioSampleRate));
    EXPECT_EQ(off.Peak(), 0.0f) << "the sound switch is off, yet the game was heard";
}

// Level 8 is the busiest fight of the shipped levels: rockets from every side and units falling.
TEST(GameAudioTest, TheBusiestBattleNeverFindsEverySoundPlayerBusy) {
    Heard busy = Fly(8, 45, true);
    std::printf("level 8: at most %d of %d sound players lent out at once\n", busy.mostLent, busy.poolSize);
    ASSERT_GT(busy.poolSize, 0) << "the main scene has no sound pool";
    EXPECT_GT(busy.mostLent, 0);
    EXPECT_LT(busy.mostLent, busy.poolSize) << "a sound was dropped for want of a free player";
}

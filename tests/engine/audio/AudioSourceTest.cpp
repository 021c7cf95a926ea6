// The audio source component: plays through the current mixer, and falls silent with its object.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"

using namespace engine;

namespace {
// Plays a quarter-second clip through an AudioSource and follows it frame by frame until it ends
// or is silenced. The fixture makes its own mixer the current one before any source exists, and
// its destructor puts the previous mixer back so that later tests are unaffected. The audio system
// is registered with the world, so RunFrame is what moves the sound on. Tests read the result from
// both the source and the mixer's count of playing voices.
struct AudioSourceTest : ::testing::Test {
    Mixer mixer{4};
    Mixer* outer = Mixer::SwapCurrent(&mixer);
    World world;
    AudioFrameSystem audio;
    AudioClip clip{"tick", std::vector<float>(kAudioSampleRate / 4, 0.2f)}; // 0.25 s
    AudioSource* source = world.CreateObject("speaker")->AddComponent<AudioSource>();

    AudioSourceTest() {
        world.AddSystem(AudioFrameSystem::kPhase, &audio);
        source->clip = &clip;
    }
    ~AudioSourceTest() override { Mixer::SwapCurrent(outer); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(1.0f / 60);
    }
};
} // namespace

TEST_F(AudioSourceTest, ASourcePlaysItsClipToTheEndAsTheFramesGoBy) {
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Frames(14); // 0.233 s
    EXPECT_TRUE(source->isPlaying());
    Frames(1); // 0.25 s
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayingAgainRestartsOnOneVoice) {
    source->Play();
    Frames(10);
    source->Play();
    EXPECT_EQ(mixer.PlayingCount(), 1);
    Frames(10);
    EXPECT_TRUE(source->isPlaying()) << "restarted, so 0.17 s in, not 0.33 s";
}

TEST_F(AudioSourceTest, TimeScaleDoesNotSlowASound) {
    // Game time stands still, yet 15 frames still carry the sound through its 0.25 s.
    world.clock().timeScale = 0;
    source->Play();
    Frames(15);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SwitchingOffOrDestroyingASourceSilencesIt) {
    source->Play();
    source->enabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_EQ(mixer.PlayingCount(), 0) << "a disabled source ignores Play";
    source->enabled(true);
    source->Play();
    // Here the component stays enabled and only its object goes inactive, which must silence it
    // too.
    source->gameObject().SetActive(false);
    EXPECT_EQ(mixer.PlayingCount(), 0);
    source->gameObject().SetActive(true);
    source->Play();
    world.Destroy(&source->gameObject());
    // The count is read after a full frame, which gives the world the chance to carry out the
    // destruction.
    Frames(1);
    EXPECT_EQ(mixer.PlayingCount(), 0);
}

TEST_F(AudioSourceTest, ASourceWithoutAClipStaysSilent) {
    source->clip = nullptr;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(mixer.PlayingCount(), 0);
}

TEST_F(AudioSourceTest, MutingTheMixerKeepsSoundsRunning) {
    mixer.Mute(true);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Filled with 1 beforehand, so the zeros checked below must have been written by Mix.
    std::vector<float> out(64, 1.0f);
    mixer.Mix(out.data(), 64);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0.0f; }));
}

TEST_F(AudioSourceTest, ALoopingMusicSourcePlaysOnItsBusUntilStoppedAndTakesLiveChanges) {
    source->bus = Bus::Music;
    source->loop = true;
    source->pitch = 0.5f;
    source->Play();
    Frames(60); // four clip lengths at full speed
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(mixer.PlayingCount(Bus::Music), 1);
    source->SetPitch(1.5f);
    source->SetVolume(0.5f);
    std::vector<float> out(8);
    mixer.Mix(out.data(), 8);
    EXPECT_FLOAT_EQ(out[0], 0.1f);
    mixer.BusOn(Bus::Music, false);
    mixer.Mix(out.data(), 8);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    source->Stop();
    EXPECT_EQ(mixer.PlayingCount(Bus::Music), 0);
}

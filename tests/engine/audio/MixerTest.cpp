// The mixer advanced by hand: when sounds end, when voices come free, what mute and volume do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL.h>

#include "engine/audio/Mixer.h"

using namespace engine;

namespace {
// A clip of `frames` samples of a constant level, easy to recognise in the output.
AudioClip Level(int frames, float level, int rate = kAudioSampleRate) {
    return AudioClip("level", std::vector<float>(static_cast<size_t>(frames), level), rate);
}

std::vector<float> Mix(Mixer& m, int frames) {
    // The buffer starts at 99, far outside the output range, so a sample that Mix left alone or
    // merely added to would show.
    std::vector<float> out(static_cast<size_t>(frames), 99.0f);
    m.Mix(out.data(), frames);
    return out;
}

float Peak(const std::vector<float>& s) {
    // Starts at zero, so an empty buffer counts as silence.
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}
} // namespace

TEST(MixerTest, ASoundPlaysForExactlyItsClipLength) {
    Mixer m(4);
    AudioClip clip = Level(1000, 0.5f);
    Voice v = m.Play(clip);
    ASSERT_TRUE(v);
    // One sample short of the clip's 1000, so the sound must still be playing.
    auto first = Mix(m, 999);
    EXPECT_TRUE(m.IsPlaying(v));
    EXPECT_FLOAT_EQ(first.front(), 0.5f);
    auto rest = Mix(m, 10);
    EXPECT_FALSE(m.IsPlaying(v));
    EXPECT_FLOAT_EQ(rest[0], 0.5f); // the last sample of the clip
    EXPECT_FLOAT_EQ(rest[1], 0.0f); // then silence
}

TEST(MixerTest, AdvancingInFrameStepsEndsASoundAfterItsLengthInSeconds) {
    Mixer m(1);
    AudioClip clip = Level(kAudioSampleRate / 2, 0.1f); // 0.5 s
    Voice v = m.Play(clip);
    for (int i = 0; i < 29; ++i) m.Advance(1.0 / 60);
    EXPECT_TRUE(m.IsPlaying(v)); // 29 frames are 0.483 s
    m.Advance(1.0 / 60);
    EXPECT_FALSE(m.IsPlaying(v)); // 30 frames are 0.5 s
}

TEST(MixerTest, AVoiceIsFreeAgainAfterItsClipAndAStaleHandleCannotTouchTheNewSound) {
    Mixer m(2);
    AudioClip shortClip = Level(100, 0.2f), longClip = Level(10000, 0.2f);
    Voice a = m.Play(shortClip);
    Voice b = m.Play(longClip);
    ASSERT_TRUE(a && b);
    // A full mixer refuses the new sound and returns an empty handle; it does not cut off one
    // already playing.
    EXPECT_FALSE(m.Play(longClip)) << "every voice is busy: the sound is dropped";
    // Uses up the short clip exactly, while the long one has 9900 samples to go.
    Mix(m, 100);
    EXPECT_EQ(m.PlayingCount(), 1);
    Voice c = m.Play(longClip);
    ASSERT_TRUE(c);
    EXPECT_EQ(c.index, a.index) << "the voice of the finished sound is reused";
    // Handle a has the same index as c but belongs to the finished sound, so the index alone
    // cannot decide. Both calls must leave c playing at full volume.
    m.Stop(a);
    m.Volume(a, 0);
    EXPECT_TRUE(m.IsPlaying(c));
    EXPECT_FLOAT_EQ(m.Volume(c), 1.0f);
    EXPECT_FALSE(m.IsPlaying(a));
}

TEST(MixerTest, StopEndsASoundAtOnce) {
    Mixer m(2);
    AudioClip clip = Level(1000, 0.5f);
    Voice v = m.Play(clip);
    m.Stop(v);
    EXPECT_FALSE(m.IsPlaying(v));
    EXPECT_EQ(Peak(Mix(m, 100)), 0.0f);
}

TEST(MixerTest, MuteSilencesTheOutputButSoundsStillEndOnTime) {
    Mixer m(2);
    AudioClip clip = Level(1000, 0.5f);
    Voice v = m.Play(clip);
    m.Mute(true);
    EXPECT_EQ(Peak(Mix(m, 500)), 0.0f);
    EXPECT_TRUE(m.IsPlaying(v));
    m.Mute(false);
    // 500 samples of the clip are left, so the sound fills indices 0 to 499 and index 500 is the
    // first silent one.
    auto after = Mix(m, 600);
    EXPECT_FLOAT_EQ(after[0], 0.5f) << "the sound went on while muted: it resumes at sample 500";
    EXPECT_FLOAT_EQ(after[500], 0.0f);
    EXPECT_FALSE(m.IsPlaying(v));
}

TEST(MixerTest, VoiceAndMasterVolumesScaleAndTheSumIsRoundedOffBelowFullScale) {
    Mixer m(4);
    AudioClip clip = Level(100, 0.8f);
    Voice v = m.Play(clip, 0.5f);
    m.MasterVolume(0.5f);
    EXPECT_FLOAT_EQ(Mix(m, 1)[0], 0.2f);
    m.Volume(v, 7.0f);
    EXPECT_FLOAT_EQ(m.Volume(v), 1.0f) << "volumes are clamped to [0, 1]";
    m.MasterVolume(1);
    m.Play(clip);
    m.Play(clip);
    auto loud = Mix(m, 10);
    EXPECT_GT(loud[0], 0.95f) << "three loud voices sum past full scale";
    EXPECT_LT(loud[0], 1.0f) << "rounded off, not cut flat";
    m.StopAll();
    AudioClip knee = Level(100, 0.79f), over = Level(100, 0.9f);
    m.Play(knee);
    EXPECT_FLOAT_EQ(Mix(m, 1)[0], 0.79f) << "under the knee the mix passes untouched";
    m.StopAll();
    m.Play(over);
    float rounded = Mix(m, 1)[0];
    EXPECT_GT(rounded, 0.85f);
    EXPECT_LT(rounded, 0.9f);
}

TEST(MixerTest, AClipAtAnotherRateKeepsItsLengthInSeconds) {
    // The clip lasts 4800 / 48000 = 0.1 s, which is 4410 samples at the mixer's 44100. After 4409
    // it still plays, and two more take it past the end. Without conversion it would run for 4800.
    Mixer m(1, 44100);
    AudioClip clip = Level(4800, 0.3f, 48000); // 0.1 s
    Voice v = m.Play(clip);
    Mix(m, 4409);
    EXPECT_TRUE(m.IsPlaying(v));
    Mix(m, 2);
    EXPECT_FALSE(m.IsPlaying(v));
}

TEST(MixerTest, AnEmptyClipDoesNotTakeAVoice) {
    Mixer m(1);
    AudioClip empty("empty", {});
    // The only voice is free, so the refusal comes from the clip having no samples.
    EXPECT_FALSE(m.Play(empty));
    EXPECT_EQ(m.PlayingCount(), 0);
}

TEST(MixerTest, ASoundOutlivesItsClipObject) {
    Mixer m(1);
    Voice v;
    {
        // The clip object is destroyed at the end of this block while its sound is playing, so the
        // mixer must keep the samples alive without it.
        AudioClip clip = Level(100, 0.25f);
        v = m.Play(clip);
    }
    EXPECT_FLOAT_EQ(Mix(m, 1)[0], 0.25f);
    EXPECT_TRUE(m.IsPlaying(v));
}

// With the dummy driver SDL pulls samples on its own thread in real time.
TEST(MixerDeviceTest, TheDummyDeviceConsumesASoundInRealTime) {
    Mixer m(4);
    if (!m.OpenDevice()) GTEST_SKIP() << "no audio device (set SDL_AUDIODRIVER=dummy): " << m.deviceError();
    AudioClip clip = Level(kAudioSampleRate / 5, 0.1f); // 0.2 s
    Voice v = m.Play(clip);
    EXPECT_TRUE(m.IsPlaying(v));
    bool ended = false;
    // Polls instead of sleeping for exactly 0.2 s, since the device thread keeps its own pace and
    // may finish late on a busy machine.
    for (int i = 0; i < 500 && !ended; ++i) { // gives up after about 5 s
        SDL_Delay(10);
        ended = !m.IsPlaying(v);
    }
    EXPECT_TRUE(ended);
    m.CloseDevice();
    EXPECT_FALSE(m.hasDevice());
}

TEST(MixerTest, ARecordingHoldsExactlyWhatTheHandAdvancedClockMixedMutedOrNot) {
    Mixer m(2);
    AudioClip clip = Level(kAudioSampleRate, 0.25f); // 1 s
    std::vector<float> heard;
    // The mixer goes on writing to this vector until Record(nullptr), so it must outlive the
    // recording.
    m.Record(&heard);
    m.Play(clip);
    // 30 steps of 1/60 s are 0.5 s, hence half of kAudioSampleRate samples.
    for (int i = 0; i < 30; ++i) m.Advance(1.0 / 60);
    ASSERT_EQ(heard.size(), static_cast<size_t>(kAudioSampleRate / 2));
    EXPECT_FLOAT_EQ(Peak(heard), 0.25f);
    m.Mute(true);
    // Empties the vector without ending the recording, so the next size counts the muted stretch
    // alone.
    heard.clear();
    m.Advance(0.25);
    ASSERT_EQ(heard.size(), static_cast<size_t>(kAudioSampleRate / 4));
    EXPECT_EQ(Peak(heard), 0.0f); // the voice runs on, the output is silent
    m.Record(nullptr);
    // The clip still has time left, so the unchanged size below shows that the recording was
    // detached, not that the sound ran out.
    m.Advance(0.25);
    EXPECT_EQ(heard.size(), static_cast<size_t>(kAudioSampleRate / 4));
}

// The player's Sound and Music switches: each bus goes quiet on its own, and its sounds keep their
// time meanwhile, so a blast heard again is where it would have been.
TEST(MixerTest, ABusSwitchedOffIsSilentWhileItsSoundsKeepTheirTimeAndTheOtherBusPlaysOn) {
    Mixer m(4);
    AudioClip effect = Level(1000, 0.25f), music = Level(100000, 0.125f);
    Voice blast = m.Play(effect, 1, Bus::Effects);
    Voice tune = m.Play(music, 1, Bus::Music, true);
    EXPECT_EQ(m.PlayingCount(Bus::Effects), 1);
    EXPECT_EQ(m.PlayingCount(Bus::Music), 1);
    m.BusOn(Bus::Music, false);
    EXPECT_FALSE(m.BusOn(Bus::Music));
    EXPECT_FLOAT_EQ(Mix(m, 10)[0], 0.25f);
    m.BusOn(Bus::Effects, false);
    m.BusOn(Bus::Music, true);
    EXPECT_FLOAT_EQ(Mix(m, 10)[0], 0.125f);
    Mix(m, 979);
    EXPECT_TRUE(m.IsPlaying(blast)); // 999 of its 1000 samples gone by, heard or not
    Mix(m, 1);
    EXPECT_FALSE(m.IsPlaying(blast));
    EXPECT_TRUE(m.IsPlaying(tune));
    m.BusOn(Bus::Effects, true);
    m.BusGain(Bus::Music, 0.5f);
    EXPECT_FLOAT_EQ(Mix(m, 1)[0], 0.0625f);
    m.BusGain(Bus::Music, 7);
    EXPECT_FLOAT_EQ(m.BusGain(Bus::Music), 1.0f);
}

TEST(MixerTest, APauseHoldsEverySoundWhereItIsUntilResumedAndASoundStartedDuringItPlays) {
    Mixer m(2);
    AudioClip clip = Level(1000, 0.25f);
    Voice v = m.Play(clip);
    Mix(m, 400);
    m.Pause(true);
    EXPECT_TRUE(m.Pause());
    EXPECT_EQ(Peak(Mix(m, 5000)), 0.0f);
    m.Advance(2.0);
    EXPECT_TRUE(m.IsPlaying(v));
    Voice click = m.Play(clip); // a pause menu's click: heard during the pause
    auto during = Mix(m, 1000);
    EXPECT_FLOAT_EQ(during[0], 0.25f);
    EXPECT_FALSE(m.IsPlaying(click));
    EXPECT_TRUE(m.IsPlaying(v));
    m.Pause(false);
    auto rest = Mix(m, 700);
    EXPECT_FLOAT_EQ(rest[599], 0.25f);
    EXPECT_FLOAT_EQ(rest[600], 0.0f); // the first ended 600 samples after the pause
    EXPECT_FALSE(m.IsPlaying(v));
}

TEST(MixerTest, ALoopingSoundStartsOverAtItsEndUntilStoppedAndPitchSetsItsSpeed) {
    Mixer m(2);
    std::vector<float> ramp(100);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 200;
    AudioClip clip("ramp", ramp);
    Voice v = m.Play(clip, 1, Bus::Effects, true);
    auto out = Mix(m, 250);
    EXPECT_FLOAT_EQ(out[99], 0.495f);
    EXPECT_FLOAT_EQ(out[100], 0.0f); // over again
    EXPECT_FLOAT_EQ(out[249], 0.245f);
    EXPECT_TRUE(m.IsPlaying(v));
    m.Pitch(v, 2);
    EXPECT_FLOAT_EQ(m.Pitch(v), 2.0f);
    out = Mix(m, 100); // from sample 50, two clip samples an output sample
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[24], 0.49f);
    EXPECT_NEAR(out[25], 0.0f, 1e-6f); // wrapped
    EXPECT_TRUE(m.IsPlaying(v));
    m.Pitch(v, 1000);
    EXPECT_FLOAT_EQ(m.Pitch(v), Mixer::kMaxPitch);
    m.Stop(v);
    EXPECT_EQ(Peak(Mix(m, 10)), 0.0f);
}

TEST(MixerTest, ALoudnessLimitTurnsAPileOfSoundsDownAndLeavesASoundUnderItAlone) {
    auto rms = [](const std::vector<float>& s, size_t from) {
        double sum = 0;
        for (size_t i = from; i < s.size(); ++i) sum += double(s[i]) * s[i];
        return std::sqrt(sum / static_cast<double>(s.size() - from));
    };
    Mixer m(8);
    m.LoudnessLimit(0.2f);
    AudioClip quiet = Level(3 * kAudioSampleRate, 0.15f), loud = Level(kAudioSampleRate, 0.2f);
    m.Play(quiet);
    auto alone = Mix(m, kAudioSampleRate / 2);
    EXPECT_FLOAT_EQ(alone.back(), 0.15f) << "under the limit: untouched";
    m.StopAll();
    for (int i = 0; i < 3; ++i) m.Play(loud); // 0.6 together
    auto pile = Mix(m, kAudioSampleRate / 2);
    EXPECT_NEAR(rms(pile, kAudioSampleRate / 4), 0.2, 0.01) << "held at the limit";
    m.StopAll();
    m.Play(quiet);
    Mix(m, 2 * kAudioSampleRate); // back up over a few tenths of a second
    EXPECT_NEAR(Mix(m, 1)[0], 0.15f, 0.01f);
    m.LoudnessLimit(0);
    EXPECT_EQ(m.LoudnessLimit(), 0.0f);
}

// The synthesised sounds: present, audible, in range, of their length, and shaped like what they are.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/Synth.h"
#include "game/sound/GameSounds.h"

using namespace engine;

namespace {
struct Expected {
    const char* name;
    float seconds;
    bool loop = false;
};
const Expected kSounds[] = {
    {sounds::kExplosion, 1.2f},
    {sounds::kExplosionBig, 2.0f},
    {sounds::kRocketShot, 0.7f},
    {sounds::kHumveeShot, 0.3f},
    {sounds::kFail, 1.6f},
    {sounds::kConfetti, 1.0f},
    {sounds::kSwap, 0.4f},
    {sounds::kMatch, 0.7f},
    {sounds::kWin, 1.8f},
    {sounds::kBombDrop, 0.6f},
    {sounds::kBigBombDrop, 1.0f},
    {sounds::kBombReady, 0.45f},
    {sounds::kClick, 0.06f},
    {sounds::kCoin, 0.4f},
    {sounds::kFortressAlarm, 1.6f},
    {sounds::kFortressFall, 2.0f},
    {sounds::kEngine, 2.0f, true},
    {sounds::kTitleMusic, 8 * 4 * 60.0f / 84, true},
    {sounds::kBattleMusic, 8 * 4 * 60.0f / 132, true},
};

// Frame numbers index the samples directly, so this expects one channel. Only the end is clamped
// to the clip; an empty window gives 0 instead of dividing by zero.
double Rms(const AudioClip& c, float from, float to) {
    int a = static_cast<int>(from * c.sampleRate()),
        b = std::min(c.frames(), static_cast<int>(to * c.sampleRate()));
    double sum = 0;
    for (int i = a; i < b; ++i) sum += double(c.samples()[i]) * c.samples()[i];
    return b > a ? std::sqrt(sum / (b - a)) : 0.0;
}

// Sign changes per second over a stretch: a rough pitch for tones, a rough brightness for noise.
double Crossings(const AudioClip& c, float from, float to) {
    int a = static_cast<int>(from * c.sampleRate()),
        b = std::min(c.frames(), static_cast<int>(to * c.sampleRate()));
    int n = 0;
    // Starts at a + 1 because each sample is compared with the one before it. Zero counts as
    // positive, and a plain tone crosses twice per cycle, so 392 Hz gives about 784.
    for (int i = a + 1; i < b; ++i) n += (c.samples()[i - 1] < 0) != (c.samples()[i] < 0);
    // Divides by the window asked for, not the clamped one, so the window has to lie inside the
    // clip.
    return n / (to - from);
}

const AudioClip* Find(const char* name) {
    RegisterGameSounds();
    return Assets::Get().Find<AudioClip>(name);
}

const AudioClip& Get(const char* name) {
    const AudioClip* c = Find(name);
    if (!c) throw std::runtime_error(std::string("missing sound ") + name);
    return *c;
}
} // namespace

TEST(GameSoundsTest, EverySoundIsAudibleInRangeAndOfItsLength) {
    ASSERT_EQ(SynthesiseGameSounds().size(), std::size(kSounds));
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.name);
        const AudioClip* c = Find(e.name);
        ASSERT_NE(c, nullptr);
        EXPECT_NEAR(c->length(), e.seconds, 1.0 / c->sampleRate());
        float peak = 0;
        bool finite = true;
        for (float s : c->samples()) {
            peak = std::max(peak, std::fabs(s));
            finite = finite && std::isfinite(s);
        }
        EXPECT_TRUE(finite);
        EXPECT_LE(peak, kSoundPeak + 1e-4f);
        EXPECT_GT(synth::Loudness(c->samples(), c->sampleRate()), 0.03) << "the sound is all but silent";
        if (e.loop) {
            // Runs on into its own start: the jump at the seam is no bigger than a step inside it.
            float seam = std::fabs(c->samples().back() - c->samples().front()), step = 0;
            for (size_t i = 1; i < c->samples().size(); ++i)
                step = std::max(step, std::fabs(c->samples()[i] - c->samples()[i - 1]));
            EXPECT_LE(seam, step);
        } else {
            EXPECT_EQ(c->sampleRate(), kAudioSampleRate);
            EXPECT_LE(c->length(), 2.0f);
            EXPECT_EQ(c->samples().back(), 0.0f) << "the end is faded so it does not click";
        }
    }
}

// The battle's loudness rule, clip by clip: nothing louder than an explosion by more than half
// again, the engine well under it, the music under every battle effect.
TEST(GameSoundsTest, NoSoundIsLouderThanTheLoudnessRuleAllowsAndTheMusicSitsUnderTheEffects) {
    auto loud = [](const char* name) { return synth::Loudness(Get(name).samples(), Get(name).sampleRate()); };
    const float explosion = loud(sounds::kExplosion);
    float quietestEffect = 1;
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.name);
        EXPECT_LE(loud(e.name), kLoudestEvent * explosion);
        std::string name = e.name;
        if (!e.loop && name != sounds::kClick) quietestEffect = std::min(quietestEffect, loud(e.name));
    }
    EXPECT_LT(loud(sounds::kEngine), 0.5f * explosion);
    for (const char* music : {sounds::kTitleMusic, sounds::kBattleMusic}) {
        SCOPED_TRACE(music);
        EXPECT_LT(loud(music), 0.5f * explosion);
        EXPECT_LT(loud(music), quietestEffect);
    }
}

TEST(GameSoundsTest, SynthesisIsTheSameEveryRun) {
    auto a = SynthesiseGameSounds(), b = SynthesiseGameSounds();
    ASSERT_EQ(a.size(), b.size());
    // Exact equality of floats on purpose: noise drawn from a varying seed would fail.
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i]->samples(), b[i]->samples()) << a[i]->name();
}

TEST(GameSoundsTest, ExplosionsAreDarkRumblesThatDieAway) {
    for (const char* name : {sounds::kExplosion, sounds::kExplosionBig}) {
        SCOPED_TRACE(name);
        const AudioClip& c = Get(name);
        EXPECT_GT(Rms(c, 0, 0.2f), 4 * Rms(c, c.length() - 0.3f, c.length()));
        EXPECT_LT(Crossings(c, 0.2f, 0.8f), Crossings(Get(sounds::kHumveeShot), 0, 0.25f) / 3)
            << "low-passed: far darker than a gun report";
    }
    EXPECT_GT(Rms(Get(sounds::kExplosionBig), 1.0f, 1.5f), Rms(Get(sounds::kExplosion), 0.8f, 1.1f))
        << "the big one rumbles on longer";
}

TEST(GameSoundsTest, TheHumveeFiresThreeRounds) {
    const AudioClip& c = Get(sounds::kHumveeShot);
    // Rounds start 0.09 s apart. Each one's first 20 ms is compared with the stretch from 60 to 85
    // ms, which ends 5 ms before the next round.
    for (float round : {0.0f, 0.09f, 0.18f}) {
        EXPECT_GT(Rms(c, round, round + 0.02f), 3 * Rms(c, round + 0.06f, round + 0.085f))
            << "round at " << round;
    }
}

TEST(GameSoundsTest, TheFailJingleFallsAndTheMatchArpeggioRises) {
    const AudioClip& fail = Get(sounds::kFail);
    double g4 = Crossings(fail, 0.05f, 0.25f), e4 = Crossings(fail, 1.0f, 1.4f);
    EXPECT_GT(g4, e4);
    // Crossings are rates, so windows of different length compare fairly and their ratio is that
    // of the pitches: 392 / 329.63 is about 1.19.
    EXPECT_NEAR(g4 / e4, 392.0 / 329.63, 0.03);
    const AudioClip& match = Get(sounds::kMatch);
    EXPECT_LT(Crossings(match, 0.01f, 0.08f), Crossings(match, 0.32f, 0.45f) / 1.6);
}

TEST(GameSoundsTest, RegisteringAgainKeepsTheClipsFieldsPointAt) {
    const AudioClip* first = Find(sounds::kSwap);
    RegisterGameSounds();
    // Same address, not just equal sound: components hold plain pointers to these clips.
    EXPECT_EQ(Assets::Get().Find<AudioClip>(sounds::kSwap), first);
    EXPECT_EQ(first->name(), sounds::kSwap);
}

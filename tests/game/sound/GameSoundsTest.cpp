// The synthesised sounds: present, audible, in range, of their length, and shaped like what they are.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/sound/GameSounds.h"

using namespace engine;

namespace {
// Measures the synthesised clips against a table of names and lengths, then judges the character
// of several of them by two figures taken over a time window: loudness as a root mean square, and
// sign changes per second. Clips come from the global asset store through Find, which registers
// the sounds on every call, so a test needs no other test to run before it. Get builds on Find and
// throws for a missing clip, which lets the shape tests work with references. Synthesis is called
// directly where the number of clips or their repeatability is in question.
struct Expected {
    const char* name;
    float seconds;
};
const Expected kSounds[] = {
    {sounds::kExplosion, 1.2f},  {sounds::kExplosionBig, 2.0f}, {sounds::kRocketShot, 0.7f},
    {sounds::kHumveeShot, 0.3f}, {sounds::kFail, 1.6f},         {sounds::kConfetti, 1.0f},
    {sounds::kSwap, 0.4f},       {sounds::kMatch, 0.7f},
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
    // A sound added to the synthesis without a row in the table fails here.
    ASSERT_EQ(SynthesiseGameSounds().size(), std::size(kSounds));
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.name);
        const AudioClip* c = Find(e.name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->sampleRate(), kAudioSampleRate);
        // Half a sample period: the length may be off by rounding to a whole sample, no more.
        EXPECT_NEAR(c->length(), e.seconds, 0.5 / kAudioSampleRate);
        EXPECT_GE(c->length(), 0.2f);
        EXPECT_LE(c->length(), 2.0f);
        float peak = 0;
        bool finite = true;
        for (float s : c->samples()) {
            peak = std::max(peak, std::fabs(s));
            // Tracked apart from the peak, since std::max(peak, NaN) returns the old peak and
            // would hide a bad sample.
            finite = finite && std::isfinite(s);
        }
        EXPECT_TRUE(finite);
        EXPECT_LE(peak, 1.0f);
        EXPECT_NEAR(peak, kSoundPeak, 1e-3);
        EXPECT_GT(Rms(*c, 0, c->length()), 0.02) << "the sound is all but silent";
        EXPECT_EQ(c->samples().back(), 0.0f) << "the end is faded so it does not click";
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

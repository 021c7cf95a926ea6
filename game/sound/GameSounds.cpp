#include "game/sound/GameSounds.h"

#include <cmath>
#include <functional>
#include <iterator>
#include <string>

#include "engine/audio/Synth.h"

using namespace engine;

namespace {
using namespace engine::synth;
constexpr int kRate = kAudioSampleRate;

// Fills `seconds` of sound from a per-sample function of time, then evens out the level (to the peak,
// or quieter where `loud` caps it) and softens both ends so a clip never clicks.
std::unique_ptr<AudioClip> Render(const char* name, float seconds, const std::function<float(float)>& voice,
                                  float loud) {
    std::vector<float> s(static_cast<size_t>(std::lround(seconds * kRate)));
    for (size_t i = 0; i < s.size(); ++i) s[i] = voice(static_cast<float>(i) / kRate);
    Normalise(s, kSoundPeak);
    LimitLoudness(s, loud, kRate);
    FadeIn(s, 0.001f, kRate);
    FadeOut(s, 0.04f, kRate);
    return std::make_unique<AudioClip>(name, std::move(s), kRate);
}

// A blast: noise whose brightness falls away fast, over a falling low thump.
struct Blast {
    float brightHz, darkHz, brightTau, tau, thumpHz, thumpDropHz, thumpTau;
    Noise noise;
    LowPass a, b;
    Oscillator thump;
    float Sample(float t) {
        if (t < 0) return 0;
        float cutoff = darkHz + brightHz * Decay(t, brightTau);
        float rumble = b.Process(a.Process(noise.Next(), cutoff, kRate), cutoff, kRate);
        float boom = thump.Sine(thumpHz + thumpDropHz * Decay(t, 0.08f), kRate);
        return 2.5f * rumble * AttackDecay(t, 0.004f, tau) + 0.8f * boom * AttackDecay(t, 0.002f, thumpTau);
    }
};

// A short burst of filtered noise: a gun report or a popper.
struct Crack {
    float cutoffHz, tau;
    Noise noise;
    LowPass lp;
    float Sample(float t) {
        if (t < 0) return lp.Process(0, cutoffHz, kRate);
        return lp.Process(noise.Next(), cutoffHz, kRate) * AttackDecay(t, 0.0008f, tau);
    }
};

// A tone that starts at `start`, rises quickly and rings out.
struct Note {
    float hz, start, tau;
    Oscillator osc;
    float Sample(float t, float second, float third) {
        float local = t - start;
        if (local < 0) return 0;
        return osc.Rich(hz, kRate, second, third) * AttackDecay(local, 0.003f, tau);
    }
};
} // namespace

// --- Battlefield ----------------------------------------------------------------------------------
std::unique_ptr<AudioClip> SynthesiseExplosion() {
    Blast blast{2800, 180, 0.15f, 0.32f, 42, 70, 0.18f, Noise(0xE1), {}, {}, {}};
    return Render(
        sounds::kExplosion, 1.2f, [&](float t) { return blast.Sample(t); }, loudness::kExplosion);
}

std::unique_ptr<AudioClip> SynthesiseExplosionBig() {
    // The main blast, a second one a quarter second later, and burning debris crackling on.
    Blast first{2200, 110, 0.3f, 0.6f, 30, 50, 0.4f, Noise(0xB16), {}, {}, {}};
    Blast second{1400, 90, 0.2f, 0.45f, 26, 30, 0.3f, Noise(0xB17), {}, {}, {}};
    Noise sparks(0xC2AC);
    LowPass sparkTone;
    float crackle = 0;
    return Render(
        sounds::kExplosionBig, 2.0f,
        [&](float t) {
            if (sparks.Uniform() < 0.0015f * Decay(t, 0.8f)) crackle = sparks.Next();
            crackle *= 0.985f;
            float debris = sparkTone.Process(crackle * sparks.Next(), 3500, kRate);
            return first.Sample(t) + 0.7f * second.Sample(t - 0.25f) + 1.5f * debris;
        },
        loudness::kBigBlast);
}

std::unique_ptr<AudioClip> SynthesiseRocketShot() {
    // A hiss band (a bright low-pass minus a dark one) that starts wide and narrows as it flies off.
    Crack launch{1500, 0.03f, Noise(0x20C), {}};
    Noise hiss(0x20D);
    LowPass top1, top2, bottom;
    return Render(
        sounds::kRocketShot, 0.7f,
        [&](float t) {
            float n = hiss.Next();
            float cutoff = 1500 + 4500 * Decay(t, 0.12f);
            float band =
                top2.Process(top1.Process(n, cutoff, kRate), cutoff, kRate) - bottom.Process(n, 400, kRate);
            return 1.2f * launch.Sample(t) + band * AttackDecay(t, 0.03f, 0.22f);
        },
        loudness::kShot);
}

std::unique_ptr<AudioClip> SynthesiseHumveeShot() {
    Crack rounds[3] = {
        {5000, 0.018f, Noise(0x41), {}}, {5200, 0.018f, Noise(0x42), {}}, {4800, 0.018f, Noise(0x43), {}}};
    Oscillator kick[3];
    return Render(
        sounds::kHumveeShot, 0.3f,
        [&](float t) {
            float v = 0;
            for (int r = 0; r < 3; ++r) {
                float local = t - 0.09f * r;
                v += rounds[r].Sample(local);
                if (local >= 0) v += 0.5f * kick[r].Sine(150, kRate) * Decay(local, 0.02f);
            }
            return v;
        },
        loudness::kShot);
}

// --- Interface and jingles ------------------------------------------------------------------------
std::unique_ptr<AudioClip> SynthesiseFail() {
    // G4, F#4, F4, then a long wobbling E4: the sad horn of a lost level.
    struct Step {
        float hz, start, length;
    };
    const Step steps[4] = {
        {392.00f, 0.0f, 0.3f}, {369.99f, 0.32f, 0.3f}, {349.23f, 0.64f, 0.3f}, {329.63f, 0.96f, 0.64f}};
    Oscillator horn;
    return Render(
        sounds::kFail, 1.6f,
        [&](float t) {
            for (const Step& s : steps) {
                float local = t - s.start;
                if (local < 0 || local >= s.length) continue;
                bool last = &s == &steps[3];
                float wobble = last ? 1.0f + 0.015f * std::sin(2 * 3.14159265f * 5.0f * local) : 1.0f;
                float env = std::min({1.0f, local / 0.02f, (s.length - local) / 0.06f});
                return horn.Rich(s.hz * wobble, kRate, 0.3f, 0.15f) * env;
            }
            return 0.0f;
        },
        loudness::kSting);
}

std::unique_ptr<AudioClip> SynthesiseConfetti() {
    // The pop, then two dozen tiny high chimes at seeded moments, fading as they fall.
    constexpr int kSparkles = 24;
    Crack pop{6000, 0.02f, Noise(0xC0F), {}};
    Noise pick(0xC10);
    Note sparkles[kSparkles];
    for (Note& n : sparkles)
        n = Note{2000 + 3000 * pick.Uniform(), 0.05f + 0.75f * pick.Uniform(), 0.04f, {}};
    return Render(
        sounds::kConfetti, 1.0f,
        [&](float t) {
            float v = pop.Sample(t);
            for (Note& n : sparkles) v += 0.35f * n.Sample(t, 0, 0) * (1.0f - 0.8f * n.start);
            return v;
        },
        loudness::kCheer);
}

std::unique_ptr<AudioClip> SynthesiseSwap() {
    constexpr float kLength = 0.4f;
    Noise air(0x5A9);
    LowPass top, bottom;
    Oscillator glide;
    return Render(
        sounds::kSwap, kLength,
        [&](float t) {
            float shape = Hann(t, kLength);
            float n = air.Next();
            float cutoff = 500 + 3500 * shape;
            float band = top.Process(n, cutoff, kRate) - bottom.Process(n, 300, kRate);
            float tone = glide.Sine(300 + 600 * t / kLength, kRate);
            return (band + 0.15f * tone) * shape;
        },
        loudness::kInterface);
}

std::unique_ptr<AudioClip> SynthesiseMatch() {
    // C5, E5, G5, C6 like a little bell, the top note ringing longer.
    Note notes[4] = {{523.25f, 0.0f, 0.15f, {}},
                     {659.25f, 0.09f, 0.15f, {}},
                     {783.99f, 0.18f, 0.15f, {}},
                     {1046.50f, 0.27f, 0.25f, {}}};
    return Render(
        sounds::kMatch, 0.7f,
        [&](float t) {
            float v = 0;
            for (Note& n : notes) v += n.Sample(t, 0.5f, 0.25f);
            return v;
        },
        loudness::kInterface);
}

// --- The win, the bombs and the interface ---------------------------------------------------------
std::unique_ptr<AudioClip> SynthesiseWin() {
    // C5, E5, G5 quickly, then C6 held over the C major chord, with a little vibrato as it swells.
    struct Part {
        float hz, start, end;
    };
    const Part parts[] = {{523.25f, 0.0f, 0.15f},   {659.25f, 0.14f, 0.29f}, {783.99f, 0.28f, 0.45f},
                          {1046.50f, 0.44f, 1.75f}, {523.25f, 0.44f, 1.75f}, {659.25f, 0.44f, 1.75f},
                          {783.99f, 0.44f, 1.75f}};
    Oscillator horns[std::size(parts)];
    return Render(
        sounds::kWin, 1.8f,
        [&](float t) {
            float v = 0;
            for (size_t i = 0; i < std::size(parts); ++i) {
                const Part& p = parts[i];
                float local = t - p.start;
                if (local < 0 || t >= p.end) continue;
                float env = std::min({1.0f, local / 0.015f, (p.end - t) / 0.12f});
                float vibrato =
                    1.0f + 0.004f * std::sin(2 * 3.14159265f * 5.5f * local) * std::min(1.0f, local);
                float weight = i < 4 ? 1.0f : 0.35f; // the held chord under the top note
                v += weight * env * horns[i].Rich(p.hz * vibrato, kRate, 0.45f, 0.25f);
            }
            return v;
        },
        loudness::kSting);
}

namespace {
// A bomb let go: the hook's clunk, then the whistle of its fall sliding down.
std::unique_ptr<AudioClip> Drop(const char* name, float seconds, float clunkHz, float fromHz, float toHz,
                                uint32_t seed) {
    Crack clunk{clunkHz * 5, 0.02f, Noise(seed), {}};
    Oscillator knock, whistle;
    Noise air(seed + 1);
    LowPass airTone;
    return Render(
        name, seconds,
        [&](float t) {
            float fall = t / seconds;
            float knocked = knock.Sine(clunkHz, kRate) * Decay(t, 0.035f);
            float hz = fromHz + (toHz - fromHz) * fall;
            float sliding = whistle.Sine(hz, kRate) * Hann(t - 0.04f, seconds - 0.04f);
            float rush = airTone.Process(air.Next(), 2500, kRate) * Hann(t, seconds);
            return 1.4f * clunk.Sample(t) + knocked + 0.25f * sliding + 0.35f * rush;
        },
        loudness::kBomb);
}

} // namespace

std::unique_ptr<AudioClip> SynthesiseBombDrop() {
    return Drop(sounds::kBombDrop, 0.6f, 190, 1700, 900, 0xB0);
}

std::unique_ptr<AudioClip> SynthesiseBigBombDrop() {
    return Drop(sounds::kBigBombDrop, 1.0f, 110, 1100, 450, 0xB1);
}

std::unique_ptr<AudioClip> SynthesiseBombReady() {
    // The latch clicks, then A5 and E6 ping like a charged gauge.
    Crack latch{5000, 0.006f, Noise(0x2E), {}};
    Note pings[2] = {{880.0f, 0.05f, 0.09f, {}}, {1318.51f, 0.15f, 0.16f, {}}};
    return Render(
        sounds::kBombReady, 0.45f,
        [&](float t) {
            return 0.8f * latch.Sample(t) + pings[0].Sample(t, 0.3f, 0.1f) + pings[1].Sample(t, 0.3f, 0.1f);
        },
        loudness::kInterface);
}

std::unique_ptr<AudioClip> SynthesiseClick() {
    Crack tick{4500, 0.004f, Noise(0xC1), {}};
    Oscillator body;
    return Render(
        sounds::kClick, 0.06f,
        [&](float t) { return tick.Sample(t) + 0.6f * body.Sine(1400, kRate) * Decay(t, 0.008f); },
        loudness::kInterface);
}

std::unique_ptr<AudioClip> SynthesiseCoin() {
    // B5 for a blink, then E6 ringing out: the coin.
    Note b5{987.77f, 0.0f, 0.05f, {}}, e6{1318.51f, 0.07f, 0.12f, {}};
    return Render(
        sounds::kCoin, 0.4f,
        [&](float t) {
            float first = t < 0.075f ? b5.Sample(t, 0, 0.33f) : 0.0f;
            return first + e6.Sample(t, 0, 0.33f);
        },
        loudness::kInterface);
}

// --- The engine -----------------------------------------------------------------------------------
std::unique_ptr<AudioClip> SynthesiseEngine() {
    // The motor's low drone and the propellers beating the air 18 times a second. Every tone fits a
    // whole number of times into the loop, so the crossfaded seam cannot be heard.
    constexpr float kLoop = 2.0f, kSeam = 0.25f;
    constexpr float kTau = 2 * 3.14159265f;
    Oscillator motor, chug, wobble;
    Noise air(0xE9);
    LowPass a, b;
    std::vector<float> s(static_cast<size_t>(std::lround((kLoop + kSeam) * kRate)));
    for (size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float beat = 0.5f + 0.5f * std::sin(kTau * 18 * t);
        float drift = 1.0f + 0.1f * wobble.Sine(0.5f, kRate);
        float wash = b.Process(a.Process(air.Next(), 500, kRate), 500, kRate);
        float drone = motor.Rich(55, kRate, 0.6f, 0.35f) * (0.8f + 0.2f * beat);
        s[i] = 0.45f * drone + 0.2f * chug.Sine(110, kRate) * beat +
               3.0f * wash * (0.3f + 0.7f * beat * beat) * drift;
    }
    CloseLoop(s, kSeam, kRate);
    Normalise(s, kSoundPeak);
    LimitLoudness(s, loudness::kEngine, kRate);
    return std::make_unique<AudioClip>(sounds::kEngine, std::move(s), kRate);
}

namespace {
struct Made {
    const char* name;
    std::unique_ptr<AudioClip> (*make)();
};
const Made kMade[] = {
    {sounds::kExplosion, SynthesiseExplosion},
    {sounds::kExplosionBig, SynthesiseExplosionBig},
    {sounds::kRocketShot, SynthesiseRocketShot},
    {sounds::kHumveeShot, SynthesiseHumveeShot},
    {sounds::kFail, SynthesiseFail},
    {sounds::kConfetti, SynthesiseConfetti},
    {sounds::kSwap, SynthesiseSwap},
    {sounds::kMatch, SynthesiseMatch},
    {sounds::kWin, SynthesiseWin},
    {sounds::kBombDrop, SynthesiseBombDrop},
    {sounds::kBigBombDrop, SynthesiseBigBombDrop},
    {sounds::kBombReady, SynthesiseBombReady},
    {sounds::kClick, SynthesiseClick},
    {sounds::kCoin, SynthesiseCoin},
    {sounds::kFortressAlarm, SynthesiseFortressAlarm},
    {sounds::kFortressFall, SynthesiseFortressFall},
    {sounds::kEngine, SynthesiseEngine},
    {sounds::kTitleMusic, SynthesiseTitleMusic},
    {sounds::kBattleMusic, SynthesiseBattleMusic},
};
} // namespace

std::vector<std::unique_ptr<AudioClip>> SynthesiseGameSounds() {
    std::vector<std::unique_ptr<AudioClip>> all;
    for (const Made& m : kMade) all.push_back(m.make());
    return all;
}

// --- Start-up -------------------------------------------------------------------------------------
void RegisterGameSounds(Assets& assets) {
    for (const Made& m : kMade) {
        if (assets.Find<AudioClip>(m.name)) continue;
        assets.Add<AudioClip>(m.name, m.make());
    }
}

GameSoundsInTheMaking::GameSoundsInTheMaking() {
#ifdef __EMSCRIPTEN__
    constexpr auto kWhen = std::launch::deferred;
#else
    constexpr auto kWhen = std::launch::async;
#endif
    making_.reserve(std::size(kMade));
    for (const Made& m : kMade) making_.emplace_back(m.name, std::async(kWhen, m.make));
}

void GameSoundsInTheMaking::Register(Assets& assets) {
    for (auto& [name, clip] : making_) {
        if (!clip.valid()) continue;
        std::unique_ptr<AudioClip> made = clip.get();
        if (!assets.Find<AudioClip>(name)) assets.Add<AudioClip>(name, std::move(made));
    }
}

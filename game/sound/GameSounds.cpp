#include "game/sound/GameSounds.h"

#include <cmath>
#include <functional>
#include <string>

#include "engine/audio/Synth.h"

using namespace engine;

namespace {
using namespace engine::synth;
constexpr int kRate = kAudioSampleRate;

// Fills `seconds` of sound from a per-sample function of time, then evens out the level and
// softens both ends so a clip never clicks.
std::unique_ptr<AudioClip> Render(const char* name, float seconds, const std::function<float(float)>& voice) {
    std::vector<float> s(static_cast<size_t>(std::lround(seconds * kRate)));
    for (size_t i = 0; i < s.size(); ++i) s[i] = voice(static_cast<float>(i) / kRate);
    Normalise(s, kSoundPeak);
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
    return Render(sounds::kExplosion, 1.2f, [&](float t) { return blast.Sample(t); });
}

std::unique_ptr<AudioClip> SynthesiseExplosionBig() {
    // The main blast, a second one a quarter second later, and burning debris crackling on.
    Blast first{2200, 110, 0.3f, 0.6f, 30, 50, 0.4f, Noise(0xB16), {}, {}, {}};
    Blast second{1400, 90, 0.2f, 0.45f, 26, 30, 0.3f, Noise(0xB17), {}, {}, {}};
    Noise sparks(0xC2AC);
    LowPass sparkTone;
    float crackle = 0;
    return Render(sounds::kExplosionBig, 2.0f, [&](float t) {
        if (sparks.Uniform() < 0.0015f * Decay(t, 0.8f)) crackle = sparks.Next();
        crackle *= 0.985f;
        float debris = sparkTone.Process(crackle * sparks.Next(), 3500, kRate);
        return first.Sample(t) + 0.7f * second.Sample(t - 0.25f) + 1.5f * debris;
    });
}

std::unique_ptr<AudioClip> SynthesiseRocketShot() {
    // A hiss band (a bright low-pass minus a dark one) that starts wide and narrows as it flies off.
    Crack launch{1500, 0.03f, Noise(0x20C), {}};
    Noise hiss(0x20D);
    LowPass top1, top2, bottom;
    return Render(sounds::kRocketShot, 0.7f, [&](float t) {
        float n = hiss.Next();
        float cutoff = 1500 + 4500 * Decay(t, 0.12f);
        float band =
            top2.Process(top1.Process(n, cutoff, kRate), cutoff, kRate) - bottom.Process(n, 400, kRate);
        return 1.2f * launch.Sample(t) + band * AttackDecay(t, 0.03f, 0.22f);
    });
}

std::unique_ptr<AudioClip> SynthesiseHumveeShot() {
    Crack rounds[3] = {
        {5000, 0.018f, Noise(0x41), {}}, {5200, 0.018f, Noise(0x42), {}}, {4800, 0.018f, Noise(0x43), {}}};
    Oscillator kick[3];
    return Render(sounds::kHumveeShot, 0.3f, [&](float t) {
        float v = 0;
        for (int r = 0; r < 3; ++r) {
            float local = t - 0.09f * r;
            v += rounds[r].Sample(local);
            if (local >= 0) v += 0.5f * kick[r].Sine(150, kRate) * Decay(local, 0.02f);
        }
        return v;
    });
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
    return Render(sounds::kFail, 1.6f, [&](float t) {
        for (const Step& s : steps) {
            float local = t - s.start;
            if (local < 0 || local >= s.length) continue;
            bool last = &s == &steps[3];
            float wobble = last ? 1.0f + 0.015f * std::sin(2 * 3.14159265f * 5.0f * local) : 1.0f;
            float env = std::min({1.0f, local / 0.02f, (s.length - local) / 0.06f});
            return horn.Rich(s.hz * wobble, kRate, 0.3f, 0.15f) * env;
        }
        return 0.0f;
    });
}

std::unique_ptr<AudioClip> SynthesiseConfetti() {
    // The pop, then two dozen tiny high chimes at seeded moments, fading as they fall.
    constexpr int kSparkles = 24;
    Crack pop{6000, 0.02f, Noise(0xC0F), {}};
    Noise pick(0xC10);
    Note sparkles[kSparkles];
    for (Note& n : sparkles)
        n = Note{2000 + 3000 * pick.Uniform(), 0.05f + 0.75f * pick.Uniform(), 0.04f, {}};
    return Render(sounds::kConfetti, 1.0f, [&](float t) {
        float v = pop.Sample(t);
        for (Note& n : sparkles) v += 0.35f * n.Sample(t, 0, 0) * (1.0f - 0.8f * n.start);
        return v;
    });
}

std::unique_ptr<AudioClip> SynthesiseSwap() {
    constexpr float kLength = 0.4f;
    Noise air(0x5A9);
    LowPass top, bottom;
    Oscillator glide;
    return Render(sounds::kSwap, kLength, [&](float t) {
        float shape = Hann(t, kLength);
        float n = air.Next();
        float cutoff = 500 + 3500 * shape;
        float band = top.Process(n, cutoff, kRate) - bottom.Process(n, 300, kRate);
        float tone = glide.Sine(300 + 600 * t / kLength, kRate);
        return (band + 0.15f * tone) * shape;
    });
}

std::unique_ptr<AudioClip> SynthesiseMatch() {
    // C5, E5, G5, C6 like a little bell, the top note ringing longer.
    Note notes[4] = {{523.25f, 0.0f, 0.15f, {}},
                     {659.25f, 0.09f, 0.15f, {}},
                     {783.99f, 0.18f, 0.15f, {}},
                     {1046.50f, 0.27f, 0.25f, {}}};
    return Render(sounds::kMatch, 0.7f, [&](float t) {
        float v = 0;
        for (Note& n : notes) v += n.Sample(t, 0.5f, 0.25f);
        return v;
    });
}

std::vector<std::unique_ptr<AudioClip>> SynthesiseGameSounds() {
    std::vector<std::unique_ptr<AudioClip>> all;
    all.push_back(SynthesiseExplosion());
    all.push_back(SynthesiseExplosionBig());
    all.push_back(SynthesiseRocketShot());
    all.push_back(SynthesiseHumveeShot());
    all.push_back(SynthesiseFail());
    all.push_back(SynthesiseConfetti());
    all.push_back(SynthesiseSwap());
    all.push_back(SynthesiseMatch());
    return all;
}

// --- Start-up -------------------------------------------------------------------------------------
void RegisterGameSounds(Assets& assets) {
    for (auto& clip : SynthesiseGameSounds()) {
        if (assets.Find<AudioClip>(clip->name())) continue;
        std::string name = clip->name();
        assets.Add<AudioClip>(std::move(name), std::move(clip));
    }
}

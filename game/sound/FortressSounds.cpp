// The boss fortress's own sounds: its alarm when the airship comes to it, its walls coming down.
#include <cmath>
#include <functional>

#include "engine/audio/Synth.h"
#include "game/sound/GameSounds.h"

using namespace engine;

namespace {
using namespace engine::synth;
constexpr int kRate = kAudioSampleRate;
constexpr float kTau = 2 * 3.14159265f;

std::unique_ptr<AudioClip> Render(const char* name, float seconds, const std::function<float(float)>& voice,
                                  float loud) {
    std::vector<float> s(static_cast<size_t>(std::lround(seconds * kRate)));
    for (size_t i = 0; i < s.size(); ++i) s[i] = voice(static_cast<float>(i) / kRate);
    Normalise(s, kSoundPeak);
    LimitLoudness(s, loud, kRate);
    FadeIn(s, 0.005f, kRate);
    FadeOut(s, 0.08f, kRate);
    return std::make_unique<AudioClip>(name, std::move(s), kRate);
}
} // namespace

std::unique_ptr<AudioClip> SynthesiseFortressAlarm() {
    // An air-raid siren: two sweeps up from 420 Hz to 760 Hz and back, each 0.8 s, with a slow
    // warble, brass-coloured so it cuts through the battle without being shrill.
    Oscillator siren;
    return Render(
        sounds::kFortressAlarm, 1.6f,
        [&](float t) {
            float local = std::fmod(t, 0.8f) / 0.8f;
            float sweep = 0.5f - 0.5f * std::cos(kTau * local);
            float hz = 420.0f + 340.0f * sweep + 6.0f * std::sin(kTau * 7.0f * t);
            return siren.Rich(hz, kRate, 0.35f, 0.2f) * (0.6f + 0.4f * sweep);
        },
        loudness::kSting);
}

std::unique_ptr<AudioClip> SynthesiseFortressFall() {
    // Walls coming down: a deep falling thump, then a long rumble of dark noise with the knocks of
    // falling blocks in it, fading over the clip.
    Noise noise(0xf0a7u);
    LowPass a, b, knockFilter;
    Oscillator thump;
    Noise knocks(0x5eedu);
    float knock = 0;
    return Render(
        sounds::kFortressFall, 2.0f,
        [&](float t) {
            float cutoff = 180.0f + 900.0f * Decay(t, 0.3f);
            float rumble = b.Process(a.Process(noise.Next(), cutoff, kRate), cutoff, kRate);
            float boom = thump.Sine(38.0f + 60.0f * Decay(t, 0.15f), kRate) * AttackDecay(t, 0.003f, 0.6f);
            // Now and then a block lands: a short knock, rarer as the fall settles.
            if (knocks.Uniform() < 0.0004f * Decay(t, 1.4f)) knock = 1.0f;
            knock *= 0.9992f;
            float hit = knockFilter.Process(knocks.Next(), 600.0f, kRate) * knock;
            return 2.2f * rumble * AttackDecay(t, 0.01f, 1.1f) + 0.9f * boom + 1.2f * hit;
        },
        loudness::kBigBlast);
}

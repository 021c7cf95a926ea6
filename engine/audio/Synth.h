#pragma once
// Building blocks for the sounds the game makes at start-up: seeded noise, envelopes, simple
// filters and tone generators. Everything is deterministic, so every run sounds the same.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::synth {

// --- Sources --------------------------------------------------------------------------------------
// White noise in [-1, 1] from a fixed seed (xorshift32).
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float Next();
    float Uniform(); // [0, 1)

private:
    uint32_t state_;
};

// A sine whose frequency may change every sample without clicks (the phase is carried over).
class Oscillator {
public:
    float Sine(float hz, int sampleRate);
    // Sine with quieter second and third harmonics: a bell or brass colour.
    float Rich(float hz, int sampleRate, float second, float third);

private:
    double phase_ = 0; // in cycles
};

// --- Filters --------------------------------------------------------------------------------------
// One-pole low-pass; two in a row give a steeper 12 dB/octave slope.
class LowPass {
public:
    float Process(float x, float cutoffHz, int sampleRate);

private:
    float y_ = 0;
    float cutoff_ = -1; // the cutoff `a_` was worked out for: most filters keep theirs
    float a_ = 0;
};

// --- Envelopes ------------------------------------------------------------------------------------
float Decay(float t, float tau);                     // exp(-t / tau), 1 at t = 0
float AttackDecay(float t, float attack, float tau); // linear rise, then exponential fall
float Hann(float t, float length);                   // 0 at both ends, 1 in the middle

// --- Finishing ------------------------------------------------------------------------------------
void Normalise(std::vector<float>& samples, float peak);
void FadeOut(std::vector<float>& samples, float seconds, int sampleRate); // no click at the end
void FadeIn(std::vector<float>& samples, float seconds, int sampleRate);
float Rms(const std::vector<float>& samples); // 0 for no samples
// How loud a sound is heard: the highest RMS over any kLoudnessWindow seconds of it (a sound shorter
// than the window counts as that much sound and the rest silence, as an ear hears a tick).
inline constexpr float kLoudnessWindow = 0.4f;
float Loudness(const std::vector<float>& samples, int sampleRate);
// Scaled down to this loudness if louder.
void LimitLoudness(std::vector<float>& samples, float loudness, int sampleRate);

// --- Loops ----------------------------------------------------------------------------------------
// A loop rendered `seconds` longer than it plays: the extra end is crossfaded into the start and
// dropped, so the last sample runs on into the first without a seam.
void CloseLoop(std::vector<float>& samples, float seconds, int sampleRate);
// A loop whose notes ring past its end: everything after the first `frames` samples is added onto
// the start (as the next time round would hear it) and dropped.
void WrapTail(std::vector<float>& samples, size_t frames);

} // namespace engine::synth

/*
 * Generates and shapes sound one sample at a time, then finishes whole buffers. Noise, Oscillator
 * and LowPass carry state between calls, so each sound or filter stage needs its own instance and
 * its samples must be made in order. The envelopes are pure functions of time in seconds, to be
 * multiplied onto a source.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {

// --- Sources --------------------------------------------------------------------------------------
float Noise::Next() {
    return Uniform() * 2.0f - 1.0f;
}

float Noise::Uniform() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the result cannot round up to 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

float Oscillator::Sine(float hz, int sampleRate) {
    return Rich(hz, sampleRate, 0, 0);
}

float Oscillator::Rich(float hz, int sampleRate, float second, float third) {
    constexpr double kTau = 2 * std::numbers::pi;
    double p = phase_ * kTau;
    // The harmonics add to the level, so the peak can exceed 1.
    float v = static_cast<float>(std::sin(p) + second * std::sin(2 * p) + third * std::sin(3 * p));
    phase_ += static_cast<double>(hz) / sampleRate;
    // Keeping just the fraction of a cycle preserves precision in long tones.
    phase_ -= std::floor(phase_);
    return v;
}

// --- Filters --------------------------------------------------------------------------------------
float LowPass::Process(float x, float cutoffHz, int sampleRate) {
    // The share of the gap closed per sample: about 0.13 for 1000 Hz at 44100 Hz. It is worked out
    // on each call, so the cutoff may sweep.
    float a = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoffHz / static_cast<float>(sampleRate));
    y_ += a * (x - y_);
    return y_;
}

// --- Envelopes ------------------------------------------------------------------------------------
float Decay(float t, float tau) {
    return t < 0 ? 0.0f : std::exp(-t / tau);
}

float AttackDecay(float t, float attack, float tau) {
    if (t < 0) return 0;
    // A zero attack never gets here, so there is no division by zero.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

float Hann(float t, float length) {
    if (t <= 0 || t >= length) return 0;
    float s = std::sin(std::numbers::pi_v<float> * t / length);
    return s * s;
}

// --- Finishing ------------------------------------------------------------------------------------
void Normalise(std::vector<float>& samples, float peak) {
    float max = 0;
    for (float s : samples) max = std::max(max, std::fabs(s));
    // Silence has no peak to scale and stays as it is.
    if (max <= 0) return;
    float gain = peak / max;
    for (float& s : samples) s *= gain;
}

void FadeOut(std::vector<float>& samples, float seconds, int sampleRate) {
    size_t n = std::min(samples.size(), static_cast<size_t>(seconds * sampleRate));
    // Counts back from the end: with n = 4 the last four samples are scaled by 0.75, 0.5, 0.25 and
    // 0.
    for (size_t i = 0; i < n; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / n;
}

void FadeIn(std::vector<float>& samples, float seconds, int sampleRate) {
    size_t n = std::min(samples.size(), static_cast<size_t>(seconds * sampleRate));
    for (size_t i = 0; i < n; ++i) samples[i] *= static_cast<float>(i) / n;
}

} // namespace engine::synth

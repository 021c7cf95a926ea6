#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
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

namespace {
// One cycle of a sine, read with linear interpolation: within 1e-6 of std::sin and many times faster,
// which the music's thousands of notes need at start-up.
constexpr int kTableSize = 4096;
const std::array<float, kTableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[static_cast<size_t>(i)] = static_cast<float>(std::sin(2 * std::numbers::pi * i / kTableSize));
        return t;
    }();
    return table;
}

float SineOfCycle(double phase) { // phase in [0, 1)
    const auto& t = SineTable();
    double x = phase * kTableSize;
    auto i = static_cast<size_t>(x);
    float frac = static_cast<float>(x - static_cast<double>(i));
    return t[i] + (t[i + 1] - t[i]) * frac;
}

double Wrap(double phase) {
    return phase - std::floor(phase);
}
} // namespace

float Oscillator::Rich(float hz, int sampleRate, float second, float third) {
    // The harmonics from the fundamental's own sine and cosine: sin 2x = 2 sin x cos x,
    // sin 3x = 3 sin x - 4 sin^3 x.
    float s = SineOfCycle(phase_);
    float v = s;
    if (second != 0) v += second * 2 * s * SineOfCycle(Wrap(phase_ + 0.25));
    if (third != 0) v += third * s * (3 - 4 * s * s);
    phase_ += static_cast<double>(hz) / sampleRate;
    phase_ -= std::floor(phase_);
    return v;
}

// --- Filters --------------------------------------------------------------------------------------
float LowPass::Process(float x, float cutoffHz, int sampleRate) {
    if (cutoffHz != cutoff_) {
        cutoff_ = cutoffHz;
        a_ = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoffHz / static_cast<float>(sampleRate));
    }
    y_ += a_ * (x - y_);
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

float Rms(const std::vector<float>& samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

float Loudness(const std::vector<float>& samples, int sampleRate) {
    auto window = static_cast<size_t>(std::max(1.0f, kLoudnessWindow * static_cast<float>(sampleRate)));
    double sum = 0, most = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
        if (i >= window) sum -= static_cast<double>(samples[i - window]) * samples[i - window];
        most = std::max(most, sum);
    }
    return static_cast<float>(std::sqrt(std::max(0.0, most) / static_cast<double>(window)));
}

void LimitLoudness(std::vector<float>& samples, float loudness, int sampleRate) {
    float now = Loudness(samples, sampleRate);
    if (!(now > loudness) || loudness <= 0) return;
    float gain = loudness / now;
    for (float& s : samples) s *= gain;
}

// --- Loops ----------------------------------------------------------------------------------------
void CloseLoop(std::vector<float>& samples, float seconds, int sampleRate) {
    size_t n = std::min(samples.size() / 2, static_cast<size_t>(seconds * sampleRate));
    if (n == 0) return;
    size_t length = samples.size() - n;
    for (size_t i = 0; i < n; ++i) {
        float in = static_cast<float>(i) / static_cast<float>(n);
        samples[i] = samples[i] * in + samples[length + i] * (1 - in);
    }
    samples.resize(length);
}

void WrapTail(std::vector<float>& samples, size_t frames) {
    if (frames == 0 || samples.size() <= frames) return;
    for (size_t i = frames; i < samples.size(); ++i) samples[(i - frames) % frames] += samples[i];
    samples.resize(frames);
}

} // namespace engine::synth

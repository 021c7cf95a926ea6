/*
 * Moves the samples into an immutable shared buffer; a rate of zero or below becomes
 * kAudioSampleRate, so length() never divides by zero.
 */
#include "engine/audio/AudioClip.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::make_shared<const std::vector<float>>(std::move(samples))),
      sampleRate_(sampleRate > 0 ? sampleRate : kAudioSampleRate) {}

float AudioClip::length() const {
    return static_cast<float>(static_cast<double>(frames()) / sampleRate_);
}

} // namespace engine

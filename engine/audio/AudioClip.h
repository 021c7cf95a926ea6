#pragma once
// A sound clip: mono float samples at a fixed rate, with a name that authored fields refer to.
//
// The sample buffer is shared with the mixer's voices, so a clip may be dropped while it still plays.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Reflect.h"

namespace engine {

inline constexpr int kAudioSampleRate = 44100;

class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kAudioSampleRate);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int frames() const { return static_cast<int>(samples_->size()); }
    float length() const; // seconds
    const std::vector<float>& samples() const { return *samples_; }
    const std::shared_ptr<const std::vector<float>>& sharedSamples() const { return samples_; }

private:
    std::string name_;
    std::shared_ptr<const std::vector<float>> samples_;
    int sampleRate_;
};

template <> struct AssetTraits<AudioClip> { static constexpr const char* kKind = "AudioClip"; };

} // namespace engine

#pragma once
// An audio source: a component that plays one clip at a time through the current mixer.
//
// Disabling or destroying the source stops its sound. A source that is not live ignores Play, as
// does one without a clip. AudioFrameSystem keeps a mixer without a device in step with the frames.

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/World.h"

namespace engine {

class AudioSource : public Component {
public:
    // --- Authored ---------------------------------------------------------------------------------
    AudioClip* clip = nullptr;
    float volume = 1;
    float pitch = 1; // playback speed: 2 is an octave up
    Bus bus = Bus::Effects;
    bool loop = false; // plays its clip over and over until stopped

    // --- Playback ---------------------------------------------------------------------------------
    void Play(); // from the start of `clip`, cutting off what this source played before
    void Stop();
    bool isPlaying() const;
    // Change the authored value and the sound playing now alike.
    void SetVolume(float value);
    void SetPitch(float value);

    void OnDisable() override;

private:
    Voice voice_;
};

// Moves a device-less current mixer on by each frame's real time (at the start of the frame), so
// that sounds end in headless runs and tests as they would on a device. Does nothing while the
// mixer has a device: SDL's audio thread keeps time then.
class AudioFrameSystem : public FrameSystem {
public:
    void RunPhase(FramePhase phase, World& world) override;
    static constexpr FramePhase kPhase = FramePhase::Input;
};

} // namespace engine

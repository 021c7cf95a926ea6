#include "engine/audio/AudioSource.h"

#include "engine/core/Reflect.h"

namespace engine {

SKY_REGISTER_ENUM(Bus, {{"Effects", 0}, {"Music", 1}});

SKY_REGISTER_COMPONENT(AudioSource) {
    r.Field("clip", &AudioSource::clip);
    r.Field("volume", &AudioSource::volume);
    r.Field("pitch", &AudioSource::pitch);
    r.Field("bus", &AudioSource::bus);
    r.Field("loop", &AudioSource::loop);
    r.Action("Play", &AudioSource::Play);
    r.Action("Stop", &AudioSource::Stop);
}

// --- Playback -------------------------------------------------------------------------------------
void AudioSource::Play() {
    Stop();
    if (!clip || !isActiveAndEnabled()) return;
    Mixer& mixer = Mixer::Current();
    voice_ = mixer.Play(*clip, volume, bus, loop);
    if (voice_ && pitch != 1) mixer.Pitch(voice_, pitch);
}

void AudioSource::SetVolume(float value) {
    volume = value;
    if (voice_) Mixer::Current().Volume(voice_, value);
}

void AudioSource::SetPitch(float value) {
    pitch = value;
    if (voice_) Mixer::Current().Pitch(voice_, value);
}

void AudioSource::Stop() {
    if (voice_) Mixer::Current().Stop(voice_);
    voice_ = {};
}

bool AudioSource::isPlaying() const {
    // The handle is not cleared when a sound ends by itself, so the mixer has to be asked.
    return voice_ && Mixer::Current().IsPlaying(voice_);
}

void AudioSource::OnDisable() {
    Stop();
}

// --- Frame system ---------------------------------------------------------------------------------
void AudioFrameSystem::RunPhase(FramePhase phase, World& world) {
    Mixer& mixer = Mixer::Current();
    if (phase == kPhase && !mixer.hasDevice()) mixer.Advance(world.clock().unscaledDeltaTime);
}

} // namespace engine

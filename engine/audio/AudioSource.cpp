/*
 * Turns a component's play and stop requests into calls on the current mixer, keeping just the
 * handle of the last voice started.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Reflect.h"

namespace engine {

SKY_REGISTER_COMPONENT(AudioSource) {
    r.Field("clip", &AudioSource::clip);
    r.Field("volume", &AudioSource::volume);
    r.Action("Play", &AudioSource::Play);
    r.Action("Stop", &AudioSource::Stop);
}

// --- Playback -------------------------------------------------------------------------------------
void AudioSource::Play() {
    Stop();
    // Checked after Stop(), so Play on a source without a clip or not live still silences the
    // earlier sound.
    if (!clip || !isActiveAndEnabled()) return;
    voice_ = Mixer::Current().Play(*clip, volume);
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

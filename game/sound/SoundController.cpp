#include "game/sound/SoundController.h"

#include <algorithm>

#include "engine/audio/Mixer.h"
#include "engine/core/Reflect.h"

using engine::AudioSource;
using engine::Ref;

engine::Ref<SoundController> SoundController::instance;

SKY_REGISTER_COMPONENT(SoundController) {
    r.Field("audioSources", &SoundController::audioSources);
    r.Action("ReleaseSounds", &SoundController::ReleaseSounds);
}

void SoundController::OnCreate() {
    instance = this;
    activeSounds.reserve(audioSources.size()); // each source is lent out once at most
    // However many sounds pile up, the battle is never heard louder than its loudest single sound may be.
    engine::Mixer::Current().LoudnessLimit(kMixLimit);
}

// --- Playing --------------------------------------------------------------------------------------
void SoundController::PlaySound(engine::AudioClip* clip) {
    // A missing clip is a missing optional asset: nothing to play and nothing to release.
    if (!clip) return;
    AudioSource* player = GetAudioSource();
    if (!player) return;
    player->clip = clip;
    player->Play();
    AddSound(player);
}

AudioSource* SoundController::GetAudioSource() {
    for (const Ref<AudioSource>& source : audioSources)
        if (AudioSource* s = source.Get(); s && !s->isPlaying()) return s;
    return nullptr;
}

void SoundController::AddSound(AudioSource* player) {
    if (!player) return;
    // Already lent out: its first release still stands and will cut off whatever it plays then.
    if (std::find(activeSounds.begin(), activeSounds.end(), player) != activeSounds.end()) return;
    activeSounds.emplace_back(player);
    StartRoutine(Release(player, player->clip ? player->clip->length() : 0.0f));
}

void SoundController::ReleaseSounds() {
    for (size_t i = activeSounds.size(); i-- > 0;) {
        if (AudioSource* s = activeSounds[i].Get()) HandBack(*s);
        activeSounds.erase(activeSounds.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// --- Release --------------------------------------------------------------------------------------
engine::Routine SoundController::Release(Ref<AudioSource> player, float seconds) {
    co_await engine::Wait(seconds);
    if (AudioSource* s = player.Get()) HandBack(*s);
    // A source destroyed meanwhile still leaves the list.
    std::erase(activeSounds, player);
}

void SoundController::HandBack(AudioSource& player) {
    player.Stop();
    player.clip = nullptr;
}

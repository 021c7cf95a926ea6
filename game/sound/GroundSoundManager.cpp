#include "game/sound/GroundSoundManager.h"

#include "engine/core/Reflect.h"
#include "game/sound/SoundController.h"

engine::Ref<GroundSoundManager> GroundSoundManager::Instance;

SKY_REGISTER_COMPONENT(GroundSoundManager) {
    r.Field("ConfitteSound", &GroundSoundManager::ConfitteSound);
    r.Field("Exlopsion", &GroundSoundManager::Exlopsion);
    r.Field("ExlopsionBig", &GroundSoundManager::ExlopsionBig);
    r.Field("FaillSound", &GroundSoundManager::FaillSound);
    r.Field("hmveeShot", &GroundSoundManager::hmveeShot);
    r.Field("RocketShot", &GroundSoundManager::RocketShot);
    r.Action("PlayExplosion", &GroundSoundManager::PlayExplosion);
    r.Action("PlayExplosionBig", &GroundSoundManager::PlayExplosionBig);
    r.Action("PlayhmveeShot", &GroundSoundManager::PlayhmveeShot);
    r.Action("PlayRocketShot", &GroundSoundManager::PlayRocketShot);
    r.Action("PlayLostSound", &GroundSoundManager::PlayLostSound);
    r.Action("PlayConfitteSound", &GroundSoundManager::PlayConfitteSound);
}

void GroundSoundManager::OnCreate() {
    Instance = this;
}

namespace {
void Play(engine::AudioClip* clip) {
    if (SoundController::instance) SoundController::instance->PlaySound(clip);
}
} // namespace

// --- Events ---------------------------------------------------------------------------------------
void GroundSoundManager::PlayExplosion() {
    PlayExclusive(Exlopsion);
}
void GroundSoundManager::PlayExplosionBig() {
    PlayExclusive(ExlopsionBig);
}
void GroundSoundManager::PlayhmveeShot() {
    Play(hmveeShot);
}
void GroundSoundManager::PlayRocketShot() {
    Play(RocketShot);
}
void GroundSoundManager::PlayLostSound() {
    Play(FaillSound);
}
void GroundSoundManager::PlayConfitteSound() {
    Play(ConfitteSound);
}

// --- Explosions -----------------------------------------------------------------------------------
void GroundSoundManager::PlayExclusive(engine::AudioClip* clip) {
    // Asking whether the routine still runs, not only whether the mark is set: a routine cut off
    // with its object (the manager switched off mid-blast) must not silence explosions for good.
    if (_playweapon.Running()) return;
    // Without a clip there is nothing to hold the others back for.
    if (!clip) return;
    _playweapon = StartRoutine(PlayWeapon(clip));
}

engine::Routine GroundSoundManager::PlayWeapon(engine::AudioClip* clip) {
    Play(clip);
    co_await engine::Wait(kExplosionSpacing);
    _playweapon.Clear();
}

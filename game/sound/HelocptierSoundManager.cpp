/*
 * Hands the swap and match clips to the shared SoundController when the matching event is called.
 * Callers reach it through `Instance`, set on creation, and an event makes no sound while there is
 * no SoundController.
 */
#include "game/sound/HelocptierSoundManager.h"

#include "engine/core/Reflect.h"
#include "game/sound/SoundController.h"

engine::Ref<HelocptierSoundManager> HelocptierSoundManager::Instance;

// The names are separate strings, so renaming a member leaves its registered name unchanged.
SKY_REGISTER_COMPONENT(HelocptierSoundManager) {
    r.Field("ClickSounds", &HelocptierSoundManager::ClickSounds);
    r.Field("MatchSounds", &HelocptierSoundManager::MatchSounds);
    r.Field("PumpSounds", &HelocptierSoundManager::PumpSounds);
    r.Field("ShuffleSounds", &HelocptierSoundManager::ShuffleSounds);
    r.Field("SwapSound", &HelocptierSoundManager::SwapSound);
    r.Field("BombDroping", &HelocptierSoundManager::BombDroping);
    r.Field("weapon", &HelocptierSoundManager::weapon);
    r.Action("PlaySwapSound", &HelocptierSoundManager::PlaySwapSound);
    r.Action("PlayPerfectSounds", &HelocptierSoundManager::PlayPerfectSounds);
}

void HelocptierSoundManager::OnCreate() {
    // A manager created later replaces the earlier one here.
    Instance = this;
}

// --- Events ---------------------------------------------------------------------------------------
void HelocptierSoundManager::PlaySwapSound() {
    if (SoundController::instance) SoundController::instance->PlaySound(SwapSound);
}

void HelocptierSoundManager::PlayPerfectSounds() {
    // The "perfect" chime is the single clip in `MatchSounds`, despite the plural.
    if (SoundController::instance) SoundController::instance->PlaySound(MatchSounds);
}

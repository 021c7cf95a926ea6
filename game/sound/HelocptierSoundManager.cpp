#include "game/sound/HelocptierSoundManager.h"

#include "engine/core/Reflect.h"
#include "game/sound/SoundController.h"

engine::Ref<HelocptierSoundManager> HelocptierSoundManager::Instance;

SKY_REGISTER_COMPONENT(HelocptierSoundManager) {
    r.Field("ClickSounds", &HelocptierSoundManager::ClickSounds);
    r.Field("MatchSounds", &HelocptierSoundManager::MatchSounds);
    r.Field("PumpSounds", &HelocptierSoundManager::PumpSounds);
    r.Field("ShuffleSounds", &HelocptierSoundManager::ShuffleSounds);
    r.Field("SwapSound", &HelocptierSoundManager::SwapSound);
    r.Field("BombDroping", &HelocptierSoundManager::BombDroping);
    r.Field("weapon", &HelocptierSoundManager::weapon);
    r.Field("BombReadySound", &HelocptierSoundManager::BombReadySound);
    r.Field("CoinSound", &HelocptierSoundManager::CoinSound);
    r.Action("PlaySwapSound", &HelocptierSoundManager::PlaySwapSound);
    r.Action("PlayPerfectSounds", &HelocptierSoundManager::PlayPerfectSounds);
    r.Action("PlayClickSound", &HelocptierSoundManager::PlayClickSound);
    r.Action("PlayBombDroping", &HelocptierSoundManager::PlayBombDroping);
    r.Action("PlayBigBombDroping", &HelocptierSoundManager::PlayBigBombDroping);
    r.Action("PlayBombReady", &HelocptierSoundManager::PlayBombReady);
    r.Action("PlayCoinSound", &HelocptierSoundManager::PlayCoinSound);
}

void HelocptierSoundManager::OnCreate() {
    // A manager created later replaces the earlier one here.
    Instance = this;
}

// --- Clicks ---------------------------------------------------------------------------------------
void HelocptierSoundManager::OnEnable() {
    engine::ui::AddButtonClickListener(this);
}

void HelocptierSoundManager::OnDisable() {
    engine::ui::RemoveButtonClickListener(this);
}

HelocptierSoundManager::~HelocptierSoundManager() {
    engine::ui::RemoveButtonClickListener(this);
}

void HelocptierSoundManager::OnButtonClicked(const engine::ui::Button&) {
    PlayClickSound();
}

// --- Events ---------------------------------------------------------------------------------------
namespace {
void Play(engine::AudioClip* clip) {
    if (SoundController::instance) SoundController::instance->PlaySound(clip);
}
} // namespace

void HelocptierSoundManager::PlaySwapSound() {
    Play(SwapSound);
}

void HelocptierSoundManager::PlayPerfectSounds() {
    Play(MatchSounds);
}

void HelocptierSoundManager::PlayClickSound() {
    if (ClickSounds.empty()) return;
    Play(ClickSounds[nextClick_++ % ClickSounds.size()]);
}

void HelocptierSoundManager::PlayBombDroping() {
    Play(BombDroping);
}

void HelocptierSoundManager::PlayBigBombDroping() {
    Play(weapon);
}

void HelocptierSoundManager::PlayBombReady() {
    Play(BombReadySound);
}

void HelocptierSoundManager::PlayCoinSound() {
    Play(CoinSound);
}

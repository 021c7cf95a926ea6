#include "game/screens/ScreenMusic.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Reflect.h"
#include "game/screens/StartScreen.h"
#include "game/sound/SoundController.h"
#include "game/state/GameManager.h"

SKY_REGISTER_COMPONENT(ScreenMusic) {
    r.Field("musicSource", &ScreenMusic::musicSource);
    r.Field("titleMusic", &ScreenMusic::titleMusic);
    r.Field("battleMusic", &ScreenMusic::battleMusic);
    r.Field("winSting", &ScreenMusic::winSting);
    r.Field("volume", &ScreenMusic::volume);
    r.Field("fadeSeconds", &ScreenMusic::fadeSeconds);
}

const engine::AudioClip* ScreenMusic::playing() const {
    return musicSource && musicSource->isPlaying() ? musicSource->clip : nullptr;
}

engine::AudioClip* ScreenMusic::wanted() const {
    if (StartScreen* start = StartScreen::instance.Get(); start && start->isShown()) return titleMusic;
    GameManager* game = GameManager::instance.Get();
    if (game && (game->hasWon || game->hasLost)) return nullptr;
    return battleMusic;
}

void ScreenMusic::OnUpdate() {
    GameManager* game = GameManager::instance.Get();
    if (game && game->hasWon && !wonHeard_) {
        wonHeard_ = true;
        if (SoundController* pool = SoundController::instance.Get()) pool->PlaySound(winSting);
    }
    if (!musicSource) return;
    engine::AudioClip* want = wanted();
    float step = fadeSeconds > 0 ? engine::time::UnscaledDelta() / fadeSeconds : 1.0f;
    if (playing() != want) {
        // Out with the old track first; the new one starts once it is silent.
        level_ = playing() ? std::max(0.0f, level_ - step) : 0.0f;
        if (level_ <= 0) {
            musicSource->Stop();
            musicSource->clip = want;
            musicSource->loop = true;
            musicSource->bus = engine::Bus::Music;
            if (want) musicSource->Play();
        }
    } else if (want) {
        level_ = std::min(1.0f, level_ + step);
    }
    musicSource->SetVolume(volume * level_);
}

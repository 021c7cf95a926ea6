#include "game/hud/PlayNow.h"

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "game/state/GameManager.h"

engine::Ref<PlayNow> PlayNow::instance;
int32_t PlayNow::shownForLevel = 0;

SKY_REGISTER_COMPONENT(PlayNow) {
    r.Field("Collection", &PlayNow::Collection);
    r.Action("PLayEffect", &PlayNow::PLayEffect);
}

void PlayNow::PLayEffect() {
    StartRoutine(Effect());
}

void PlayNow::OnUpdate() {
    // Each scene's first frame decides: a win's Next level loads the scene again with the level
    // reached one higher, and the new start panel calls the player to it.
    if (!decided_) {
        decided_ = true;
        int32_t reached = GameManager::instance ? GameManager::instance->levelNo : 0;
        if (shownForLevel > 0 && reached > shownForLevel) PLayEffect();
        shownForLevel = reached;
    }
#ifndef __EMSCRIPTEN__
    // A phone's page has no keyboard of the player's: the key is the desktop's.
    if (engine::World::Current().keyboard().GetKeyDown(engine::Key::A)) PLayEffect();
#endif
}

engine::Routine PlayNow::Effect() {
    // Overlapping runs need no guard, since each one only sets the same object active.
    if (Collection) Collection->SetActive(true);
    co_await engine::Wait(3);
}

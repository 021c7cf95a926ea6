/*
 * The action and the key press both start the same routine, which activates Collection and then
 * waits.
 */
#include "game/hud/PlayNow.h"

#include "engine/core/Reflect.h"
#include "engine/core/World.h"

engine::Ref<PlayNow> PlayNow::instance;

SKY_REGISTER_COMPONENT(PlayNow) {
    r.Field("Collection", &PlayNow::Collection);
    r.Action("PLayEffect", &PlayNow::PLayEffect);
}

void PlayNow::PLayEffect() {
    StartRoutine(Effect());
}

void PlayNow::OnUpdate() {
    if (engine::World::Current().keyboard().GetKeyDown(engine::Key::A)) PLayEffect();
}

engine::Routine PlayNow::Effect() {
    // Overlapping runs need no guard, since each one only sets the same object active.
    if (Collection) Collection->SetActive(true);
    co_await engine::Wait(3);
}

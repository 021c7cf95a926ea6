/*
 * Plays the "2XEnemies" clip 2.5 s after it is asked to. The wait sits in a routine, so the caller
 * carries on at once.
 */
#include "game/waves/WaveLostPanel.h"

#include "engine/core/Reflect.h"

engine::Ref<WaveLostPanel> WaveLostPanel::instance;

SKY_REGISTER_COMPONENT(WaveLostPanel) {
    r.Field("_animation", &WaveLostPanel::_animation);
    r.Action("PlayLostWaves", &WaveLostPanel::PlayLostWaves);
}

void WaveLostPanel::PlayLostWaves() {
    StartRoutine(LostWaves());
}

engine::Routine WaveLostPanel::LostWaves() {
    co_await engine::Wait(2.5f);
    if (_animation) _animation->Play("2XEnemies");
    co_await engine::Wait(2);
}

/*
 * Fastens the airship to the rope's end at once, then plays the lift animation from a routine
 * after the delay.
 */
#include "game/props/HelcopterRope.h"

#include "engine/core/Reflect.h"
#include "game/airship/PlayerController.h"

SKY_REGISTER_COMPONENT(HelcopterRope) {
    r.Field("_animation", &HelcopterRope::_animation);
    r.Field("player", &HelcopterRope::player);
    r.Action("ClimbRope", &HelcopterRope::ClimbRope);
}

engine::Ref<HelcopterRope> HelcopterRope::instance;

void HelcopterRope::ClimbRope() {
    PlayerController* airship = PlayerController::instance.Get();
    // Without an airship or a rope end nothing happens, and the lift is not started either.
    if (!airship || !player) return;
    engine::Transform& ship = airship->transform();
    ship.SetPosition({0, 0, 0});
    ship.SetPosition(player->position());
    // From here on the airship hangs from the rope and goes wherever the rope goes.
    ship.SetParent(player.Get(), true);
    StartRoutine(LiftAfterDelay());
}

engine::Routine HelcopterRope::LiftAfterDelay() {
    co_await engine::Wait{kLiftDelay};
    // The animation is checked after the wait, at the moment it is used.
    if (_animation) _animation->Play();
}

/*
 * Switches the arrow's animation component together with its playback; both actions do nothing
 * without an animation.
 */
#include "game/roads/ArrowPathController.h"

#include "engine/core/Reflect.h"

SKY_REGISTER_COMPONENT(ArrowPathController) {
    r.Field("_animation", &ArrowPathController::_animation);
    r.Action("EnableAnim", &ArrowPathController::EnableAnim);
    r.Action("DisableAnim", &ArrowPathController::DisableAnim);
}

void ArrowPathController::EnableAnim() {
    if (!_animation) return;
    _animation->enabled(true);
    _animation->Play();
}

void ArrowPathController::DisableAnim() {
    if (!_animation) return;
    // Mirrors EnableAnim in reverse: playback ends while the component is still enabled.
    _animation->Stop();
    _animation->enabled(false);
}

/*
 * Registers the label and the animation under the names by which reflection finds them.
 */
#include "game/hud/CollectableController.h"

#include "engine/core/Reflect.h"

SKY_REGISTER_COMPONENT(CollectableController) {
    r.Field("_text", &CollectableController::_text);
    r.Field("_animation", &CollectableController::_animation);
}

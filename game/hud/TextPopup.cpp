/*
 * Registers the floating label with reflection by name.
 */
#include "game/hud/TextPopup.h"

#include "engine/core/Reflect.h"

SKY_REGISTER_COMPONENT(TextPopup) {
    r.Field("_text", &TextPopup::_text);
}

/*
 * Registers the caption and the picture with reflection by name.
 */
#include "game/hud/IconFrame.h"

#include "engine/core/Reflect.h"

SKY_REGISTER_COMPONENT(IconFrame) {
    r.Field("_text", &IconFrame::_text);
    r.Field("_iconImage", &IconFrame::_iconImage);
}

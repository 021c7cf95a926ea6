/*
 * Registers the slot's two look objects with reflection by name.
 */
#include "game/hud/LineSlot.h"

#include "engine/core/Reflect.h"

SKY_REGISTER_COMPONENT(LineSlot) {
    r.Field("GrayOB", &LineSlot::GrayOB);
    r.Field("GreenOB", &LineSlot::GreenOB);
}

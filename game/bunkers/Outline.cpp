/*
 * Registers the outline's colour and width so authored data can set them.
 */
#include "game/bunkers/Outline.h"

#include "engine/core/Reflect.h"

SKY_REGISTER_COMPONENT(Outline) {
    r.Field("outlineColor", &Outline::outlineColor);
    r.Field("outlineWidth", &Outline::outlineWidth);
}

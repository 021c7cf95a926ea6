/*
 * Keeps the bar over its object by projecting the object's position plus a world offset onto the
 * screen. Place does this work, once at setup and again in each late update.
 */
#include "game/hud/RadialBarCircle30.h"

#include "engine/core/Reflect.h"
#include "engine/ui/WorldAnchor.h"

SKY_REGISTER_COMPONENT(RadialBarCircle30) {
    r.Field("_building", &RadialBarCircle30::_building);
    r.Field("_image", &RadialBarCircle30::_image);
    r.Field("addedUP", &RadialBarCircle30::addedUP);
    r.Field("pos", &RadialBarCircle30::pos);
}

void RadialBarCircle30::Iniltize(engine::Transform* Pos, engine::vec3 added) {
    // Both values must be stored before Place runs, because it reads them.
    _building = Pos;
    addedUP = added;
    Place();
}

void RadialBarCircle30::OnLateUpdate() {
    Place();
}

// With the followed object gone the bar keeps the last place it was given.
void RadialBarCircle30::Place() {
    engine::Transform* followed = _building.Get();
    if (!followed) return;
    if (auto* rect = GetComponent<engine::ui::RectTransform>())
        engine::ui::PlaceAtWorldPoint(*rect, followed->position() + addedUP);
}

/*
 * Registers the three event lists with reflection, each under the name of its member.
 */
#include "engine/ui/PointerEvents.h"

#include "engine/core/Reflect.h"

namespace engine::ui {

SKY_REGISTER_COMPONENT(PointerEvents) {
    r.Field("onPointerDown", &PointerEvents::onPointerDown);
    r.Field("onDrag", &PointerEvents::onDrag);
    r.Field("onPointerUp", &PointerEvents::onPointerUp);
}

} // namespace engine::ui

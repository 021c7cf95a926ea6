/*
 * Turns a kinematic load into a falling body and halts its wheel, each half skipped when its
 * reference is not set.
 */
#include "game/props/HangerController.h"

#include "engine/core/Clock.h"
#include "engine/core/Reflect.h"

SKY_REGISTER_COMPONENT(HangerController) {
    r.Field("rb", &HangerController::rb);
    r.Field("hasFallen", &HangerController::hasFallen);
    r.Field("wheelAnim", &HangerController::wheelAnim);
    r.Action("Fall", &HangerController::Fall);
}

void HangerController::Fall() {
    if (rb) {
        // While the body stays kinematic, gravity does not pull it down.
        rb->isKinematic = false;
        rb->velocity(rb->velocity() + engine::vec3(0, -kKick * engine::time::FixedDelta(), 0));
    }
    if (wheelAnim) {
        wheelAnim->Stop();
        wheelAnim->enabled(false);
    }
}

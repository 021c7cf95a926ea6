#include "game/structures/IncomeTowerController.h"

#include "engine/core/Reflect.h"

SKY_REGISTER_COMPONENT(IncomeTowerController) {
    r.Field("canceled", &IncomeTowerController::canceled);
}

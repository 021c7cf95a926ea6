/*
 * Registers the component with no fields and no actions.
 */
#include "game/base/BaseTrigger.h"

#include "engine/core/Reflect.h"

SKY_REGISTER_COMPONENT(BaseTrigger) {}

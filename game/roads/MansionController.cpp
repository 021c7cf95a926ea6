/*
 * Registers the component for reflection, with no fields or actions.
 */
#include "game/roads/MansionController.h"

#include "engine/core/Reflect.h"

SKY_REGISTER_COMPONENT(MansionController) {}

/*
 * Registers the component for reflection, with no fields or actions.
 */
#include "game/roads/MaifaBossController.h"

#include "engine/core/Reflect.h"

SKY_REGISTER_COMPONENT(MaifaBossController) {}

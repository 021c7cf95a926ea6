/*
 * Registers the component for reflection, with no fields or actions.
 */
#include "game/roads/ZombieSpawnPos.h"

#include "engine/core/Reflect.h"

SKY_REGISTER_COMPONENT(ZombieSpawnPos) {}

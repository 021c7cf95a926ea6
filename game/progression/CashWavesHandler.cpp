/*
 * Registers the marker component, which has no fields or actions.
 */
#include "game/progression/CashWavesHandler.h"

#include "engine/core/Reflect.h"

SKY_REGISTER_COMPONENT(CashWavesHandler) {}

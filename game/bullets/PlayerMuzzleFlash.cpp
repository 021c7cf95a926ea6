/*
 * Colours and plays the particles of a muzzle; both calls do nothing while no particle system is
 * set.
 */
#include "game/bullets/PlayerMuzzleFlash.h"

#include "engine/core/Reflect.h"

SKY_REGISTER_COMPONENT(PlayerMuzzleFlash) {
    r.Field("_particleSystem", &PlayerMuzzleFlash::_particleSystem);
}

void PlayerMuzzleFlash::SetColor(engine::Color color) {
    if (_particleSystem) _particleSystem->startColor = color;
}

void PlayerMuzzleFlash::Play() {
    if (_particleSystem) _particleSystem->Play();
}

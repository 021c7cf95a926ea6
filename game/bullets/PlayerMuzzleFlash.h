#pragma once
// The flash at a muzzle: shooters play its particles at each shot.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"

class PlayerMuzzleFlash : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> _particleSystem;

    void SetColor(engine::Color color);
    void Play(); // what the shooters do at each shot; nothing without particles
};

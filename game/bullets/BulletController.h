#pragma once
// One kind of shot of a pooled projectile (bullet, rocket or molotov): its particles fly and
// collide on their own; the first collision with the airship or a standing target deals the damage,
// and 5 s after launch the projectile goes back to its pool, hidden.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/particles/ParticleSystem.h"

class PlayerLaserBullet;

class BulletController : public engine::Component {
public:
    static constexpr float kLifeSeconds = 5;

    // --- Fields, in declaration order -------------------------------------------------------------
    bool AiBullet = false; // an enemy projectile: it returns to the enemy list
    float Damage = 0;
    bool _canHit = true;
    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::Ref<PlayerLaserBullet> playerLaserBullet;
    engine::Color normalColor = engine::Color::White();
    engine::Color SuperColor = engine::Color::Red();
    engine::RoutineHandle bulletActivation;

    // --- Shooting ---------------------------------------------------------------------------------
    void BulletActivation(); // starts the projectile's life, cutting short a life already running
    void SetColor(engine::Color color);
    void SetSuperColor() { SetColor(SuperColor); }
    void SetNormalColor() { SetColor(normalColor); }

    // --- Hooks ------------------------------------------------------------------------------------
    void OnParticleHit(engine::GameObject& other) override;

private:
    engine::Routine Life();
};

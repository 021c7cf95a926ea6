#pragma once
// The battlefield's sounds: explosions, enemy gunfire and the loss jingle, one call per event.
//
// Explosions overlap, as many as the pool has players for, so every target heard falling is heard.
// Only blasts in the same instant are one sound: for kExplosionSpacing of game time after an
// explosion sound starts, further explosions, small or big, add none (two copies started together
// would only be one blast twice as loud).

#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"

class GroundSoundManager : public engine::Component {
public:
    static engine::Ref<GroundSoundManager> Instance;
    static constexpr float kExplosionSpacing = 0.1f; // seconds of game time

    // --- Authored clips ---------------------------------------------------------------------------
    engine::AudioClip* ConfitteSound = nullptr;
    engine::AudioClip* Exlopsion = nullptr;
    engine::AudioClip* ExlopsionBig = nullptr;
    engine::AudioClip* FaillSound = nullptr;
    engine::AudioClip* hmveeShot = nullptr;
    engine::AudioClip* RocketShot = nullptr;

    // --- State ------------------------------------------------------------------------------------
    engine::RoutineHandle _playweapon; // the explosion just started, for kExplosionSpacing

    // --- Events -----------------------------------------------------------------------------------
    void PlayExplosion();     // a building, a bunker or an enemy unit destroyed
    void PlayExplosionBig();  // a gas tank going up
    void PlayhmveeShot();     // a humvee firing
    void PlayRocketShot();    // a rocket fired by a tank, artillery, infantry, a boat or a bunker
    void PlayLostSound();     // the level is lost
    void PlayConfitteSound(); // for animations and buttons

    void OnCreate() override;

private:
    void PlayExclusive(engine::AudioClip* clip);
    engine::Routine PlayWeapon(engine::AudioClip* clip);
};

#pragma once
// The battlefield's sounds: explosions, enemy gunfire and the loss jingle, one call per event.
//
// Explosions are exclusive: while one explosion sound plays (one clip length of game time), further
// explosions, small or big, make no sound, so a chain of blasts does not pile up into noise.

#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"

class GroundSoundManager : public engine::Component {
public:
    static engine::Ref<GroundSoundManager> Instance;

    // --- Authored clips ---------------------------------------------------------------------------
    engine::AudioClip* ConfitteSound = nullptr;
    engine::AudioClip* Exlopsion = nullptr;
    engine::AudioClip* ExlopsionBig = nullptr;
    engine::AudioClip* FaillSound = nullptr;
    engine::AudioClip* hmveeShot = nullptr;
    engine::AudioClip* RocketShot = nullptr;

    // --- State ------------------------------------------------------------------------------------
    engine::RoutineHandle _playweapon; // the pending explosion sound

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

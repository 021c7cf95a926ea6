#pragma once
// Particle emitters: bursts and streams of short-lived points that fly, fall and, when asked,
// collide with colliders and tell the components of the emitter's object what they hit.
//
// The game's projectiles are emitters of one fast colliding particle; its effects (explosions,
// muzzle flashes, smoke, confetti, fire) are emitters that only show. Particles live in world space:
// moving the emitter does not drag the particles already in flight. A renderer draws `particles()`.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/internal/ObjectPool.h"

namespace engine {

class Physics;
class ParticleSimulation;

struct Particle {
    vec3 position{0, 0, 0};
    vec3 velocity{0, 0, 0};
    Color color;
    float size = 1;
    float age = 0; // seconds since it was emitted
    float lifetime = 1;
};

class ParticleSystem : public Component {
public:
    // --- Authored: emission -----------------------------------------------------------------------
    float startSpeed = 5;    // metres per second along the emission direction
    float startLifetime = 5; // seconds
    float startSize = 1;
    Color startColor = Color::White();
    float spread = 0;          // half-angle of the emission cone around the object's forward, degrees
    float gravityModifier = 0; // 1 falls like a dropped stone, 0 flies straight
    int32_t burstCount = 1;    // emitted at once when a cycle starts
    float rateOverTime = 0;    // particles per second while emitting
    bool looping = false;
    bool playOnAwake = true;    // plays whenever the object becomes active (a pooled shot is shown)
    float duration = 1;         // seconds of one emission cycle
    int32_t maxParticles = 256; // reserved up front; emission past it is dropped

    // --- Authored: look over a particle's life (drawing only; the flight is the same) -------------
    // Each particle's speed, size and lifetime vary by up to this fraction either way.
    float randomness = 0;
    bool colorOverLifetime = false; // fade from startColor to endColor over the particle's life
    Color endColor = Color::White();
    float sizeOverLifetime = 1; // the size at the end of its life, times its size at birth

    // --- Authored: collision ----------------------------------------------------------------------
    bool collision = false;
    int32_t collidesWith = -1; // layer mask; triggers are never hit
    bool sendCollisionMessages = false;

    // --- Control ----------------------------------------------------------------------------------
    // Starts a cycle (a burst, then the stream); does nothing while a cycle is still emitting.
    void Play();
    void Stop();                                // stops emitting; particles in flight live on
    void Clear();                               // removes every particle in flight
    void Emit(int count);                       // emits now, playing or not
    bool isPlaying() const { return playing_; } // until stopped, or a last cycle's particles are gone
    bool isEmitting() const { return emitting_; }
    const PooledVector<Particle>& particles() const { return particles_; }
    // What a particle looks like now: its colour and size after the changes over its life.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ParticleSimulation;
    // Advances by `dt` game seconds; false when a hit handler switched the emitter off.
    bool Simulate(float dt, Physics* physics);
    void Reserve();
    void EmitOne(vec3 origin, quat rotation);
    bool ReportHit(GameObject& other);
    // Something for a pass to do: particles in flight, emission, or a finished cycle to close.
    bool HasWork() const { return emitting_ || playing_ || !particles_.empty(); }
    void Wake();

    ParticleSimulation* simulation_ = nullptr;
    int32_t slot_ = -1;
    PooledVector<Particle> particles_; // recycled with the emitter: blasts come and go all battle
    bool playing_ = false;
    bool emitting_ = false;
    float elapsed_ = 0;
    float rateDebt_ = 0;
};

} // namespace engine

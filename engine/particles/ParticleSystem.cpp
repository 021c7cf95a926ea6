/*
 * Emits, moves and retires the particles of one emitter, while ParticleSimulation decides when it
 * gets a turn. Enabling takes a slot there and may start a cycle; Play and Emit mark the slot
 * busy, and RunPhase calls Simulate on it until HasWork turns false. Simulate first adds what the
 * cycle owes, then ages, moves and collides the particles, handing hits to ReportHit, whose
 * handlers may switch the emitter off in mid-pass. emitting_ covers the cycle itself, playing_
 * outlasts it until the particles are gone, and Stop drops both at once.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {
constexpr int32_t kParticleLimit = 1 << 20;
constexpr float kTwoPi = 6.283185307179586f;
} // namespace

// --- Life on the object -----------------------------------------------------------------------------

void ParticleSystem::OnEnable() {
    // The slot comes first: without one, the Wake inside Play does nothing.
    if (ParticleSimulation* s = ParticleSimulation::Of(gameObject().world())) s->Add(this);
    Reserve();
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // A hidden effect is gone, with whatever it had in flight.
    Stop();
    Clear();
    playing_ = false;
    if (simulation_) simulation_->Remove(this);
}

void ParticleSystem::Reserve() {
    // A negative maxParticles counts as 0, which would otherwise turn into a huge size_t.
    size_t want = static_cast<size_t>(std::clamp(maxParticles, 0, kParticleLimit));
    if (particles_.capacity() < want) particles_.reserve(want);
}

// --- Control ------------------------------------------------------------------------------------------

void ParticleSystem::Play() {
    if (emitting_) return;
    playing_ = true;
    emitting_ = true;
    elapsed_ = 0;
    rateDebt_ = 0;
    // Emit wakes the slot only when particles exist, so a stream with no burst depends on this
    // call.
    Wake();
    Emit(burstCount);
}

void ParticleSystem::Wake() {
    // After Remove, simulation_ is still set but slot_ is -1, so both are tested.
    if (simulation_ && slot_ >= 0) simulation_->Wake(slot_);
}

void ParticleSystem::Stop() {
    emitting_ = false;
    playing_ = false;
}

void ParticleSystem::Clear() {
    // The busy bit stays set; the next pass finds no work and rests the slot.
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    Reserve();
    const Transform& t = transform();
    vec3 origin = t.position();
    quat rotation = t.rotation();
    size_t limit = static_cast<size_t>(std::clamp(maxParticles, 0, kParticleLimit));
    for (int i = 0; i < count && particles_.size() < limit; ++i) EmitOne(origin, rotation);
    if (!particles_.empty()) Wake();
}

void ParticleSystem::EmitOne(vec3 origin, quat rotation) {
    // Shots steer the game and draw from its stream; looks draw from their own, so that a
    // puff of smoke more or less never changes how a battle goes.
    Random& random = collision ? gameObject().world().random() : gameObject().world().effectsRandom();
    vec3 dir(0, 0, 1);
    if (spread > 0) {
        // Uniform over the cap of the cone: cos θ uniform between cos(spread) and 1.
        float cosMax = std::cos(std::min(spread, 180.0f) * kDegToRad);
        // With a spread of 60, cosMax is 0.5, and a draw of 0.5 gives cosTheta 0.75 and sinTheta
        // about 0.66.
        float cosTheta = 1.0f - random.Value() * (1.0f - cosMax);
        // Rounding can push the difference just below zero, and its root would be NaN.
        float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        float phi = random.Value() * kTwoPi;
        dir = vec3(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
    }
    float speed = 1, size = 1, life = 1;
    if (randomness > 0) {
        // At 0.2, a draw of 0.75 gives a factor of 1.1. The cap at 1 keeps the factors from going
        // negative.
        float r = std::min(randomness, 1.0f);
        speed = 1 + r * (2 * random.Value() - 1);
        size = 1 + r * (2 * random.Value() - 1);
        life = 1 + r * (2 * random.Value() - 1);
    }
    Particle p;
    p.position = origin;
    p.velocity = rotation * dir * (startSpeed * speed);
    p.color = startColor;
    p.size = startSize * size;
    p.age = 0;
    p.lifetime = startLifetime * life;
    particles_.push_back(p);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    if (!colorOverLifetime) return p.color;
    // A lifetime of zero counts as fully aged, which avoids the division.
    float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    return {p.color.r + (endColor.r - p.color.r) * t, p.color.g + (endColor.g - p.color.g) * t,
            p.color.b + (endColor.b - p.color.b) * t, p.color.a + (endColor.a - p.color.a) * t};
}

float ParticleSystem::SizeOf(const Particle& p) const {
    if (sizeOverLifetime == 1) return p.size;
    float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    // With sizeOverLifetime 3, a particle halfway through its life is drawn at twice its birth
    // size.
    return p.size * (1 + (sizeOverLifetime - 1) * t);
}

// --- Simulation ---------------------------------------------------------------------------------------

bool ParticleSystem::Simulate(float dt, Physics* physics) {
    if (emitting_) {
        elapsed_ += dt;
        if (rateOverTime > 0) {
            // Fractions carry over: 25 per second at a dt of 0.1 owes 2.5, so 2 go out now and 3
            // next time. Particles dropped at maxParticles are not owed again.
            rateDebt_ += rateOverTime * dt;
            int n = static_cast<int>(std::min(rateDebt_, float(kParticleLimit)));
            rateDebt_ -= float(n);
            Emit(n);
        }
        if (elapsed_ >= duration) {
            if (looping && duration > 0) {
                // Keeps the overshoot so cycles hold their rhythm: 2.3 seconds into a duration of
                // 1 becomes 0.3. However many cycles one dt spans, a single burst follows.
                elapsed_ = std::fmod(elapsed_, duration);
                Emit(burstCount);
            } else {
                emitting_ = false;
            }
        }
    }

    const vec3 gravity(0, Rigidbody::kGravity * gravityModifier, 0);
    const bool collide = collision && physics;
    const uint32_t mask = static_cast<uint32_t>(collidesWith);
    // The size is read at every step because a hit handler may emit or clear. Particles emitted
    // above fly a full dt in this same pass.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        // Written as a negation so that a NaN lifetime expires too. The last particle fills the
        // gap and i stays put, so that one gets its turn; order is not kept.
        if (!(p.age < p.lifetime)) {
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        vec3 step = p.velocity * dt;
        if (collide) {
            // Casting along the whole step keeps a fast particle from jumping over a thin collider
            // between two frames.
            if (auto hit = physics->SegmentCast(p.position, step, mask)) {
                // The particle dies where it struck, and its emitter hears of it once.
                particles_[i] = particles_.back();
                particles_.pop_back();
                // On false this emitter may already be destroyed, so no member is touched on the
                // way out.
                if (sendCollisionMessages && !ReportHit(hit->collider->gameObject())) return false;
                continue;
            }
        }
        p.position += step;
        ++i;
    }
    // HasWork counts playing_, so the slot can rest only once this is cleared.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
    return true;
}

bool ParticleSystem::ReportHit(GameObject& other) {
    Ref<ParticleSystem> self(this);
    Ref<GameObject> otherRef(&other);
    for (size_t i = 0;; ++i) {
        // A handler may hide or destroy the shot or what it hit.
        if (!self || !otherRef || !isActiveAndEnabled()) break;
        // Fetched again for each index, since the previous handler may have added or removed
        // components.
        const auto& components = gameObject().components();
        if (i >= components.size()) break;
        Component* c = components[i];
        if ((c->hooks() & kHookParticleHit) && c->isActiveAndEnabled()) c->OnParticleHit(*otherRef.Get());
    }
    // Losing the struck object ends the reports but not the pass; only the emitter's own state
    // decides the answer.
    return self && isActiveAndEnabled();
}

SKY_REGISTER_COMPONENT(ParticleSystem) {
    r.Field("startSpeed", &ParticleSystem::startSpeed);
    r.Field("startLifetime", &ParticleSystem::startLifetime);
    r.Field("startSize", &ParticleSystem::startSize);
    r.Field("startColor", &ParticleSystem::startColor);
    r.Field("spread", &ParticleSystem::spread);
    r.Field("gravityModifier", &ParticleSystem::gravityModifier);
    r.Field("burstCount", &ParticleSystem::burstCount);
    r.Field("rateOverTime", &ParticleSystem::rateOverTime);
    r.Field("looping", &ParticleSystem::looping);
    r.Field("playOnAwake", &ParticleSystem::playOnAwake);
    r.Field("duration", &ParticleSystem::duration);
    r.Field("maxParticles", &ParticleSystem::maxParticles);
    r.Field("randomness", &ParticleSystem::randomness);
    r.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
    r.Field("endColor", &ParticleSystem::endColor);
    r.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
    r.Field("collision", &ParticleSystem::collision);
    r.Field("collidesWith", &ParticleSystem::collidesWith);
    r.Field("sendCollisionMessages", &ParticleSystem::sendCollisionMessages);
    r.Action("Play", &ParticleSystem::Play);
    r.Action("Stop", &ParticleSystem::Stop);
    r.Action("Clear", &ParticleSystem::Clear);
}

} // namespace engine

#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/physics/internal/PhysicsState.h"

namespace engine {

namespace {
bool Finite(vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

// A velocity that is not a number would poison the simulation; it is ignored like any bad input.
void Rigidbody::velocity(vec3 v) {
    if (Finite(v)) velocity_ = v;
}

void Rigidbody::angularVelocity(vec3 w) {
    if (Finite(w)) angularVelocity_ = w;
}

void Rigidbody::AddForce(vec3 force, ForceMode mode) {
    if (!Finite(force)) return;
    // An impulse of 10 on mass 4 adds 2.5. With a mass of zero or less it is dropped, which also
    // avoids the division.
    if (mode == ForceMode::VelocityChange)
        velocity_ += force;
    else if (mass > 0)
        velocity_ += force / mass;
}

void Rigidbody::OnEnable() {
    if (Physics* p = Physics::Of(gameObject().world())) p->state_->AddBody(this);
}

void Rigidbody::OnDisable() {
    // Null physics_ means there is nothing to leave.
    if (physics_) physics_->state_->RemoveBody(this);
}

SKY_REGISTER_ENUM(ForceMode, {{"Impulse", 0}, {"VelocityChange", 1}});
SKY_REGISTER_COMPONENT(Rigidbody) {
    r.Field("mass", &Rigidbody::mass);
    r.Field("useGravity", &Rigidbody::useGravity);
    r.Field("isKinematic", &Rigidbody::isKinematic);
    r.Field("freezeRotation", &Rigidbody::freezeRotation);
    r.Field("freezePositionY", &Rigidbody::freezePositionY);
}

} // namespace engine

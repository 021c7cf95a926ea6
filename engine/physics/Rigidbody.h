#pragma once
// A body that physics moves: gravity, velocity and impulses, simulated at every physics step and
// written back to its object's transform. A kinematic body is moved by its transform only.
//
// The body's volume is made of the colliders on its own object, taken when it is first simulated.
// Its colliders (and those of its children) count as one: they never report triggers to each other.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Physics;

enum class ForceMode : int32_t {
    Impulse,        // a push: the velocity changes by force ÷ mass
    VelocityChange, // the velocity changes by the vector itself, whatever the mass
};

class Rigidbody : public Component {
public:
    static constexpr float kGravity = -9.81f; // metres per second², along world y

    // --- Authored ---------------------------------------------------------------------------------
    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;  // contacts never turn the body
    bool freezePositionY = false; // contacts and gravity never move it up or down

    // --- Motion -----------------------------------------------------------------------------------
    vec3 velocity() const { return velocity_; }
    void velocity(vec3 v);
    vec3 angularVelocity() const { return angularVelocity_; } // radians per second
    void angularVelocity(vec3 w);
    void AddForce(vec3 force, ForceMode mode);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;
    friend class PhysicsState;
    friend class BulletBridge;
    Physics* physics_ = nullptr;
    int32_t slot_ = -1;
    vec3 velocity_{0, 0, 0};
    vec3 angularVelocity_{0, 0, 0};
};

} // namespace engine

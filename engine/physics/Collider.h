#pragma once
// Collision volumes on scene objects: boxes and spheres, solid or triggers.
//
// A collider takes part in physics while it is live (enabled, on an active object) and a Physics
// service runs for its world. Its layer is its object's layer. Trigger events (OnTriggerEnter, Stay,
// Exit) go to the components of both objects; see Physics.h for which pairs report.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Shapes.h"

namespace engine {

class Physics;
class Rigidbody;

// --- Collider -------------------------------------------------------------------------------------
class Collider : public Component {
public:
    bool isTrigger = false;

    int layer() const { return gameObject().layer(); }
    // The rigid body that moves this collider: on its object or the nearest parent; nullptr if none.
    Rigidbody* attachedRigidbody() const { return attachedRigidbody_; }
    // The point of this volume nearest to `point`, in world space; `point` itself when inside.
    vec3 ClosestPoint(vec3 point) const;
    // The volume in world space, from the object's current pose.
    virtual WorldShape ComputeWorldShape() const = 0;
    // The authored size in the object's own space (a sphere's radius is size.x), to notice edits.
    virtual void LocalShape(vec3& center, vec3& size) const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;
    friend class PhysicsState;
    friend class BulletBridge;
    Physics* physics_ = nullptr;
    int32_t slot_ = -1;
    Rigidbody* attachedRigidbody_ = nullptr;
};

// --- Box and sphere -------------------------------------------------------------------------------
class BoxCollider : public Collider {
public:
    vec3 center{0, 0, 0}; // in the object's own space
    vec3 size{1, 1, 1};   // full edge lengths, in the object's own space
    WorldShape ComputeWorldShape() const override;
    void LocalShape(vec3& c, vec3& s) const override { c = center, s = size; }
};

class SphereCollider : public Collider {
public:
    vec3 center{0, 0, 0};
    float radius = 0.5f;
    WorldShape ComputeWorldShape() const override;
    void LocalShape(vec3& c, vec3& s) const override { c = center, s = vec3(radius, 0, 0); }
};

} // namespace engine

#pragma once
// The part of physics that lives in Bullet: every live collider as a collision object (for ray
// casts and as an obstacle), and every non-kinematic rigid body as a simulated body. Physics moves
// a collider's object only when a ray on its layers or a body within reach needs it.
//
// Internal to engine/physics; the rest of the engine sees only Physics.h.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/internal/ObjectPool.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Shapes.h"

namespace engine {

class PhysicsState;

class BulletBridge {
public:
    explicit BulletBridge(PhysicsState& physics);
    ~BulletBridge();
    BulletBridge(const BulletBridge&) = delete;
    BulletBridge& operator=(const BulletBridge&) = delete;

    // --- Colliders --------------------------------------------------------------------------------
    void SyncCollider(uint32_t slot); // creates the object or brings its pose and size up to date
    void DropCollider(uint32_t slot);

    // --- Bodies -----------------------------------------------------------------------------------
    // Adds and removes Bullet bodies as rigid bodies turn kinematic or not; true when any simulates.
    bool UpdateBodies();
    void DropBody(uint32_t slot);
    void Step(float dt); // simulates one step and writes poses and velocities back
    // Whether a collider, where it is now or where Bullet last saw it, is within a step's reach of a
    // simulated body: the step needs only those up to date. TakeReach first, once per step.
    void TakeReach(float dt);
    bool InReach(uint32_t slot, const WorldShape& shape) const;

    // --- Queries ----------------------------------------------------------------------------------
    std::optional<RaycastHit> Raycast(vec3 origin, vec3 unitDirection, float maxDistance, uint32_t layerMask,
                                      bool hitTriggers);

private:
    struct Tag {
        enum Kind { ColliderObject, Body } kind;
        uint32_t slot;
    };
    struct ColliderObject {
        SKY_POOLED_STORAGE;
        btCollisionObject object;
        std::unique_ptr<btCollisionShape> shape;
        Tag tag{Tag::ColliderObject, 0};
        uint32_t version = 0;
        WorldShape::Kind kind = WorldShape::Box;
        vec3 half{0, 0, 0};
    };
    struct BodyObject {
        SKY_POOLED_STORAGE;
        std::unique_ptr<btCompoundShape> shape;
        PooledVector<std::unique_ptr<btCollisionShape>> parts;
        std::unique_ptr<btRigidBody> body;
        Tag tag{Tag::Body, 0};
        uint32_t writtenStamp = 0;
        float mass = 1;
        bool triggerOnly = true;
    };
    struct Filter : btOverlapFilterCallback {
        BulletBridge* bridge = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };
    friend struct Filter;

    bool MayCollide(const Tag& a, const Tag& b) const;
    void CreateBody(uint32_t slot);
    void ReaddCollidersOf(const Rigidbody* body);
    void AddObject(ColliderObject& co);

    PhysicsState& physics_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    Filter filter_;
    std::vector<std::unique_ptr<ColliderObject>> colliders_; // by proxy slot
    std::vector<std::unique_ptr<BodyObject>> bodies_;        // by body slot
    size_t simulated_ = 0;
    std::vector<std::pair<vec3, vec3>> reach_; // per simulated body: the box it may sweep this step
};

} // namespace engine

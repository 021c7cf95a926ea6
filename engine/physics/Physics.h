#pragma once
// The physics service of a world: colliders and trigger events, rigid bodies (on Bullet), ray casts
// and closest points, and the matrix of which layers collide.
//
// Create one per world, after the world and destroyed before it (`Physics physics(world);`); colliders
// made earlier join when it starts. It runs at FramePhase::FixedStep, after every
// OnFixedUpdate. Each step it (1) simulates the non-kinematic rigid bodies and writes their poses
// back, (2) takes every live collider's volume from its object's current pose - so moving a trigger
// or a collider by its transform counts - and (3) sends the trigger events.
//
// Which pairs report: every pair of live colliders of which at least one is a trigger, whose layers
// collide in the matrix, that belong to different objects and not to the same rigid body, and whose
// volumes really overlap (exact box and sphere tests; touching counts). Static triggers report with
// static colliders too (a blast zone lists the bunkers standing inside it).
//
// Events, in each step: OnTriggerExit for pairs that stopped overlapping, then for each overlapping
// pair OnTriggerEnter (the first step only) followed by OnTriggerStay (every step, the first
// included; only to components that override it, since it goes out for every overlap). Each goes to the live
// trigger-hook components of the collider's object and, when different, of its rigid body's object, with the
// other collider as the argument. A collider that is disabled, destroyed or hidden leaves at once:
// OnTriggerExit goes to both sides right then, while the leaving collider is still readable.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class PhysicsState;

inline constexpr uint32_t kAllLayers = 0xffffffffu;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct RaycastHit {
    Collider* collider = nullptr;
    vec3 point{0, 0, 0};
    vec3 normal{0, 0, 0};
    float distance = 0;
};

class Physics : public FrameSystem {
public:
    explicit Physics(World& world);
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // The service of a world, or of the current world; nullptr when it has none.
    static Physics* Of(const World& world);
    static Physics* Current();

    // --- Layers -----------------------------------------------------------------------------------
    // 32 layers; all pairs collide until told otherwise. Layers outside 0..31 are ignored.
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const;

    // --- Queries ----------------------------------------------------------------------------------
    // The nearest collider on `layerMask` along the ray (direction need not be unit length); triggers
    // only when `hitTriggers`. A ray starting inside a volume does not hit that volume.
    std::optional<RaycastHit> Raycast(vec3 origin, vec3 direction, float maxDistance = kInfinity,
                                      uint32_t layerMask = kAllLayers, bool hitTriggers = true);
    // The first solid collider (triggers never count) on `layerMask` that the segment from `from` to
    // `from + motion` enters: a colliding particle's flight in one frame. Exact box and sphere tests:
    // grazing counts, and a segment that starts inside a volume does not hit it.
    std::optional<RaycastHit> SegmentCast(vec3 from, vec3 motion, uint32_t layerMask = kAllLayers);
    // The point of `collider` nearest to `point`; `point` itself when inside.
    static vec3 ClosestPoint(const Collider& collider, vec3 point);
    // Queries see poses as of their frame's physics step or the first query after it; code that moves
    // objects and then casts in the same phase calls this first (the particle pass does).
    void SyncTransforms();

    // --- Tuning and figures -----------------------------------------------------------------------
    void SetTriggerCellSize(float metres); // about the size of a unit
    size_t colliderCount() const;
    size_t overlapCount() const;
    int64_t stepCount() const;
    // Trigger pairs are kept up to a limit (millions: far above any battle): beyond it colliders are
    // piled up in one place (a layer that meets itself), and the pairs over the limit are reported
    // to nobody, with an error in the log, rather than taking all memory.
    void SetTriggerPairLimit(size_t pairs);
    size_t triggerPairLimit() const;
    int64_t stepsOverPairLimit() const;
    size_t pairStorage() const; // pairs the trigger pass's lists have room for, all together

    void RunPhase(FramePhase phase, World& world) override;

private:
    friend class Collider;
    friend class Rigidbody;
    std::unique_ptr<PhysicsState> state_; // the colliders, pairs and grids: PhysicsState.h
};

} // namespace engine

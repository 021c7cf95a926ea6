#pragma once
// The pose of a scene object and its place in the object tree.
//
// Local position, rotation and scale are the truth; the world pose is cached and recomputed on
// demand. A change gives the changed object alone the next value of a counter shared by every
// object, so moving a unit with a whole turret below it costs the same as moving a lone shot. An
// object's change stamp is the largest value on its way up to the root: the cached world pose is
// good while it equals the stamp the pose was worked out at, and physics compares stamps to tell
// moved volumes from still ones.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Math.h"
#include "engine/core/internal/ObjectPool.h"

namespace engine {

class GameObject;
struct Life;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Life* LifeToken() const;

    // --- Tree -------------------------------------------------------------------------------------
    Transform* parent() const { return parent_; }
    // Keeps the world pose when `worldPositionStays`, else keeps the local values under the new parent.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const {
        SKY_ASSERT(index >= 0 && index < childCount(), "child index past the last child");
        return children_[static_cast<size_t>(index)];
    }
    const PooledVector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const; // true for itself too
    Transform* root();
    Transform* Find(std::string_view path) const; // "a/b/c" below this object, by name

    // --- Local pose -------------------------------------------------------------------------------
    vec3 localPosition() const { return localPosition_; }
    quat localRotation() const { return localRotation_; }
    vec3 localScale() const { return localScale_; }
    vec3 localEulerAngles() const;
    void SetLocalPosition(vec3 p);
    void SetLocalRotation(quat q);
    void SetLocalScale(vec3 s);
    void SetLocalEulerAngles(vec3 degrees) { SetLocalRotation(EulerToQuat(degrees)); }
    void SetLocalPositionAndRotation(vec3 p, quat q);

    // --- World pose -------------------------------------------------------------------------------
    vec3 position() const;
    quat rotation() const;
    vec3 lossyScale() const;
    vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    const mat4& localToWorldMatrix() const;
    mat4 worldToLocalMatrix() const;
    void SetPosition(vec3 p);
    void SetRotation(quat q);
    void SetEulerAngles(vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
    void SetPositionAndRotation(vec3 p, quat q);

    vec3 forward() const { return rotation() * vec3(0, 0, 1); }
    vec3 right() const { return rotation() * vec3(1, 0, 0); }
    vec3 up() const { return rotation() * vec3(0, 1, 0); }

    vec3 TransformPoint(vec3 local) const;
    vec3 InverseTransformPoint(vec3 world) const;
    vec3 TransformDirection(vec3 local) const { return rotation() * local; }
    vec3 InverseTransformDirection(vec3 world) const { return glm::inverse(rotation()) * world; }

    // Rotates by `degrees` about `axis`, taken in the object's own space (`selfSpace`) or the world's.
    void Rotate(vec3 axis, float degrees, bool selfSpace = true);
    void Translate(vec3 delta, bool selfSpace = true);
    void LookAt(vec3 worldTarget, vec3 worldUp = vec3(0, 1, 0));

    // Moves whenever the world pose of this object may have changed: a change of its own, of an
    // ancestor's or of its place in the tree. Keep the value read last time and compare: equal means
    // unmoved. It costs a walk up to the root.
    uint32_t changeStamp() const;

    // Prefetches the cache lines that reading the world pose of `t` touches (the way up, the stamps,
    // the poses and the matrix), for engine passes over many objects that look at each a few steps
    // later. Harmless for a null or stale pointer: a prefetch never faults.
    static void PrefetchPose(const Transform* t) {
        constexpr size_t kLines = (offsetof(Transform, children_) + 63) / 64; // all before the children
        const char* p = reinterpret_cast<const char*>(t);
        for (size_t i = 0; i < kLines; ++i) __builtin_prefetch(p + i * 64);
    }

private:
    friend class GameObject;
    friend class World;
    void MarkDirty();
    uint64_t LatestChange() const; // the largest own stamp from here up to the root
    void UpdateWorld() const;
    void RecomputeWorld(uint64_t latest) const; // from the parent's pose, which must be current
    void DetachFromParent();

    // Kept in this order: a walk up the tree reads only the parent and the stamps, which then share
    // one cache line per object; the poses follow.
    GameObject* owner_;
    Transform* parent_ = nullptr;
    uint64_t stamp_ = 0; // the change counter's value at this object's last own change
    mutable uint64_t worldStamp_ = ~uint64_t(0); // LatestChange() when the world pose was worked out

    vec3 localPosition_{0, 0, 0};
    quat localRotation_{1, 0, 0, 0};
    vec3 localScale_{1, 1, 1};

    mutable vec3 worldPosition_{0, 0, 0};
    mutable quat worldRotation_{1, 0, 0, 0};
    mutable vec3 worldScale_{1, 1, 1};
    mutable mat4 localToWorld_{1.0f};
    PooledVector<Transform*> children_; // recycled with the object, as bombs and blasts come and go
};

} // namespace engine

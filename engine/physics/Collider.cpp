#include "engine/physics/Collider.h"

#include "engine/core/Reflect.h"
#include "engine/physics/internal/PhysicsState.h"

namespace engine {

void Collider::OnEnable() {
    // In a world without a physics service the collider is simply not added.
    if (Physics* p = Physics::Of(gameObject().world())) p->state_->AddCollider(this);
}

void Collider::OnDisable() {
    if (physics_) physics_->state_->RemoveCollider(this);
}

vec3 Collider::ClosestPoint(vec3 point) const {
    // The qualifier is needed: inside the class, the member of the same name hides the free
    // function.
    return engine::ClosestPoint(ComputeWorldShape(), point);
}

namespace {
// A root object's own pose is its world pose; reading it spares rebuilding the object's matrices
// for every volume at every step.
WorldPose PoseOf(const Transform& t) {
    if (!t.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
    return {t.position(), t.rotation(), t.lossyScale()};
}
} // namespace

WorldShape BoxCollider::ComputeWorldShape() const {
    return MakeBox(PoseOf(transform()), center, size);
}

WorldShape SphereCollider::ComputeWorldShape() const {
    return MakeSphere(PoseOf(transform()), center, radius);
}

SKY_REGISTER_COMPONENT(Collider) {
    r.Field("isTrigger", &Collider::isTrigger);
}
SKY_REGISTER_COMPONENT(BoxCollider) {
    r.Inherit<Collider>();
    r.Field("center", &BoxCollider::center);
    r.Field("size", &BoxCollider::size);
}
SKY_REGISTER_COMPONENT(SphereCollider) {
    r.Inherit<Collider>();
    r.Field("center", &SphereCollider::center);
    r.Field("radius", &SphereCollider::radius);
}

} // namespace engine

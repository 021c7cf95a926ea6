#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Life* Transform::LifeToken() const { return owner_->LifeToken(); }

// --- Tree -----------------------------------------------------------------------------------------

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    vec3 wp = position();
    quat wr = rotation();
    vec3 ws = lossyScale();
    bool wasRoot = parent_ == nullptr;
    DetachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    if (worldPositionStays) {
        if (parent_) {
            quat pr = parent_->rotation();
            vec3 ps = parent_->lossyScale();
            localPosition_ = parent_->InverseTransformPoint(wp);
            localRotation_ = glm::normalize(glm::inverse(pr) * wr);
            localScale_ = vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    MarkDirty();
    owner_->OnParentChanged(wasRoot);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return owner_->RootIndex();
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        owner_->SetRootIndex(index);
        return;
    }
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (!parent_) {
        owner_->SetRootIndex(1 << 30);
        return;
    }
    SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            current = current->parent_;
            continue;
        }
        const Transform* next = nullptr;
        for (Transform* c : current->children_)
            if (c->owner_->name() == part) {
                next = c;
                break;
            }
        current = next;
    }
    return const_cast<Transform*>(current);
}

// --- Pose -----------------------------------------------------------------------------------------

namespace {
// Counts pose changes across every world; 64 bits never wrap, so the largest value on a path up the
// tree is always the latest change that moved the object.
uint64_t changeCounter = 0;
}  // namespace

void Transform::MarkDirty() { stamp_ = ++changeCounter; }

uint64_t Transform::LatestChange() const {
    uint64_t latest = stamp_;
    for (const Transform* t = parent_; t; t = t->parent_) latest = std::max(latest, t->stamp_);
    return latest;
}

uint32_t Transform::changeStamp() const {
    // Readers only compare for equality, which the low half keeps.
    return static_cast<uint32_t>(LatestChange());
}

void Transform::UpdateWorld() const {
    uint64_t latest = LatestChange();
    if (latest == worldStamp_) return;
    if (parent_) {
        parent_->UpdateWorld();
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
        worldScale_ = parent_->worldScale_ * localScale_;
        worldPosition_ = vec3(parent_->localToWorld_ * vec4(localPosition_, 1.0f));
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    mat4 local = glm::translate(mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(mat4(1.0f), localScale_);
    localToWorld_ = parent_ ? parent_->localToWorld_ * local : local;
    worldStamp_ = latest;
}

vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }

void Transform::SetLocalPosition(vec3 p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(quat q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(vec3 s) {
    localScale_ = s;
    MarkDirty();
}
void Transform::SetLocalPositionAndRotation(vec3 p, quat q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

vec3 Transform::position() const {
    UpdateWorld();
    return worldPosition_;
}
quat Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}
vec3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}
const mat4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return localToWorld_;
}
mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

void Transform::SetPosition(vec3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkDirty();
}
void Transform::SetRotation(quat q) {
    q = glm::normalize(q);
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
    MarkDirty();
}
void Transform::SetPositionAndRotation(vec3 p, quat q) {
    q = glm::normalize(q);
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(p);
        localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
    } else {
        localPosition_ = p;
        localRotation_ = q;
    }
    MarkDirty();
}

vec3 Transform::TransformPoint(vec3 local) const { return vec3(localToWorldMatrix() * vec4(local, 1.0f)); }
vec3 Transform::InverseTransformPoint(vec3 world) const {
    return vec3(worldToLocalMatrix() * vec4(world, 1.0f));
}

void Transform::Rotate(vec3 axis, float degrees, bool selfSpace) {
    quat r = AngleAxis(degrees, axis);
    if (selfSpace) SetLocalRotation(localRotation_ * r);
    else SetRotation(r * rotation());
}

void Transform::Translate(vec3 delta, bool selfSpace) {
    SetPosition(position() + (selfSpace ? rotation() * delta : delta));
}

void Transform::LookAt(vec3 worldTarget, vec3 worldUp) {
    vec3 d = worldTarget - position();
    if (glm::length(d) < 1e-6f) return;
    SetRotation(LookRotation(d, worldUp));
}

}  // namespace engine

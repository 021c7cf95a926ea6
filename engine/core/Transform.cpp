/*
 * Keeps an object's place in the tree and its pose, storing the local pose as the truth and the
 * world pose as a cache. Changing a pose or a parent only gives that one transform a new stamp
 * from a shared, growing counter; its descendants are not visited. A world read calls UpdateWorld,
 * which compares the largest stamp on the way to the root with the stamp the cache was built from,
 * and recomputes just the stale poses, parents first. World setters convert their values into the
 * parent's space and store them as local ones.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Life* Transform::LifeToken() const {
    return owner_->LifeToken();
}

// --- Tree -----------------------------------------------------------------------------------------

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Relies on a transform with a parent being listed among that parent's children; erasing a
    // failed find would be undefined.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf is also true for the transform itself, so this covers parenting an object to
    // itself.
    if (newParent && newParent->IsChildOf(this)) return; // would make a cycle
    // The world pose has to be read before the link changes, as afterwards it would be worked out
    // from the new parent.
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
            // For a parent at x = 10 with scale 2 and no rotation, a world x of 14 becomes a local
            // x of 2.
            localPosition_ = parent_->InverseTransformPoint(wp);
            localRotation_ = glm::normalize(glm::inverse(pr) * wr);
            // A parent scale of 0 on an axis can't be divided out, so the local scale there
            // becomes 0. Otherwise a world scale of 2 under a parent scale of 4 gives 0.5.
            localScale_ =
                vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    // Needed even when the local pose is kept. With an own stamp of 9, an old parent at 4 and a
    // new one at 6, the largest is 9 both times, and the cache from the old parent would pass as
    // current.
    MarkDirty();
    // Told last, when the links, the pose and the stamp already describe the new state.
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
    // The index counts positions in the list without this transform. Moving A to 2 in A B C D
    // leaves B C D, then gives B C A D. Values out of range land at the nearest end.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (!parent_) {
        owner_->SetRootIndex(1 << 30);
        return;
    }
    // One past the last valid index once this transform is taken out, so the clamp puts it at the
    // end.
    SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// A transform counts as a child of itself. A null ancestor gives false.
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

// Walks one path part at a time through direct children, so "../Turret/Muzzle" goes up, then down
// twice. An empty path returns this transform, and a part without a match, or ".." above a root,
// returns null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so doubled, leading and trailing slashes make no difference.
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            current = current->parent_;
            continue;
        }
        const Transform* next = nullptr;
        for (Transform* c : current->children_)
            if (c->owner_->name() == part) {
                next = c;
                // The first child of that name is final: if the rest of the path fails below it, a
                // sibling with the same name is not tried.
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
} // namespace

void Transform::MarkDirty() {
    // The new stamp is larger than all earlier ones, so this transform and everything below it see
    // a changed maximum at their next read.
    stamp_ = ++changeCounter;
}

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
    // One walk up gathers the way to the root; one pass down from there brings every stale pose on
    // it up to date, each from its parent's, with the latest stamp carried along.
    constexpr int kPathLength = 16;
    const Transform* path[kPathLength];
    int length = 0;
    uint64_t latest = 0;
    const Transform* t = this;
    // Stops after 16 transforms. For one 20 levels deep, the remaining 4 are handled by the
    // recursive call below.
    for (; t && length < kPathLength; t = t->parent_) {
        path[length++] = t;
        latest = std::max(latest, t->stamp_);
    }
    uint64_t above = 0;
    if (t) {
        // A tree deeper than the path: the part above is brought up to date first, which leaves its
        // latest stamp in its world stamp.
        t->UpdateWorld();
        above = t->worldStamp_;
        latest = std::max(latest, above);
    }
    // The common case for an object at rest: the cache was built from this same latest change.
    if (latest == worldStamp_) return;
    uint64_t running = above;
    for (int i = length - 1; i >= 0; --i) {
        const Transform* node = path[i];
        // Carries the largest stamp down from the root. With stamps 3, 8 and 5 from root to leaf
        // it runs 3, 8, 8, so a leaf last built at 5 is recomputed although its own pose didn't
        // change.
        running = std::max(running, node->stamp_);
        if (running != node->worldStamp_) node->RecomputeWorld(running);
    }
}

// Reads the parent's cached world fields directly, so the parent must already be up to date, which
// the top-down pass in UpdateWorld ensures.
void Transform::RecomputeWorld(uint64_t latest) const {
    // The local matrix is translation * rotation * scale, written out: the rotation's columns
    // scaled, the position as the last column.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    const vec3 c0 = r[0] * localScale_.x;
    const vec3 c1 = r[1] * localScale_.y;
    const vec3 c2 = r[2] * localScale_.z;
    const vec3& c3 = localPosition_;
    if (parent_) {
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
        // Multiplied axis by axis, ignoring rotation. Under a rotated child of an unevenly scaled
        // parent the matrix can hold a skew that this vector can't express.
        worldScale_ = parent_->worldScale_ * localScale_;
        const mat4& p = parent_->localToWorld_;
        worldPosition_ = vec3(p * vec4(localPosition_, 1.0f));
        // Both matrices are affine: the parent's translation only enters the last column, and the
        // bottom row stays 0 0 0 1.
        const vec3 p0(p[0]), p1(p[1]), p2(p[2]);
        localToWorld_[0] = vec4(p0 * c0.x + p1 * c0.y + p2 * c0.z, 0.0f);
        localToWorld_[1] = vec4(p0 * c1.x + p1 * c1.y + p2 * c1.z, 0.0f);
        localToWorld_[2] = vec4(p0 * c2.x + p1 * c2.y + p2 * c2.z, 0.0f);
        localToWorld_[3] = vec4(p0 * c3.x + p1 * c3.y + p2 * c3.z + vec3(p[3]), 1.0f);
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
        localToWorld_ = mat4(vec4(c0, 0.0f), vec4(c1, 0.0f), vec4(c2, 0.0f), vec4(c3, 1.0f));
    }
    // Recorded so that the next UpdateWorld can tell whether anything on the path has changed
    // since.
    worldStamp_ = latest;
}

vec3 Transform::localEulerAngles() const {
    return QuatToEuler(localRotation_);
}

void Transform::SetLocalPosition(vec3 p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(quat q) {
    // Normalized on the way in, so that repeated small rotations don't let the length drift.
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
// The reference is to the cached matrix, which a later read may overwrite after a pose change.
// Copy it to keep an old value.
const mat4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return localToWorld_;
}
mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

void Transform::SetPosition(vec3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkDirty();
}
void Transform::SetRotation(quat q) {
    q = glm::normalize(q);
    // Solves parent * local = world for the local rotation.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
    MarkDirty();
}
// Gives the same result as the two separate setters but takes one stamp.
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

vec3 Transform::TransformPoint(vec3 local) const {
    return vec3(localToWorldMatrix() * vec4(local, 1.0f));
}
vec3 Transform::InverseTransformPoint(vec3 world) const {
    return vec3(worldToLocalMatrix() * vec4(world, 1.0f));
}

void Transform::Rotate(vec3 axis, float degrees, bool selfSpace) {
    quat r = AngleAxis(degrees, axis);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (selfSpace)
        SetLocalRotation(localRotation_ * r);
    else
        SetRotation(r * rotation());
}

void Transform::Translate(vec3 delta, bool selfSpace) {
    // In self space the delta is rotated but not scaled, so its length is in world units either
    // way.
    SetPosition(position() + (selfSpace ? rotation() * delta : delta));
}

void Transform::LookAt(vec3 worldTarget, vec3 worldUp) {
    vec3 d = worldTarget - position();
    // A target at the object's own position gives no direction, so the rotation is left as it was.
    if (glm::length(d) < 1e-6f) return;
    SetRotation(LookRotation(d, worldUp));
}

} // namespace engine

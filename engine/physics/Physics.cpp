#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/internal/Scratch.h"
#include "engine/physics/internal/BulletBridge.h"
#include "engine/physics/internal/PhysicsState.h"

namespace engine {

namespace {

std::vector<std::pair<const World*, Physics*>>& Services() {
    static std::vector<std::pair<const World*, Physics*>> services;
    return services;
}

bool Finite(vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The lists kept by slot grow together and double when full, from a capacity for a whole level's
// colliders: a battle that reaches a new peak of bombs and blasts in the air seldom reaches the heap.
constexpr size_t kFirstSlots = 1024;
constexpr size_t kFirstBodies = 256;
// A shipped level reaches some 6 000 overlapping pairs; the merge reserves for those of the last step
// and this one together.
constexpr size_t kFirstPairs = 16384;
template <class First, class... Rest> void ReserveDoubled(size_t first, First& list, Rest&... rest) {
    if (list.size() < list.capacity()) return;
    const size_t capacity = std::max(first, list.capacity() * 2);
    list.reserve(capacity);
    (rest.reserve(capacity), ...);
}

} // namespace

// Defined first: the queries below and the step use it.
template <class Needed> void PhysicsState::FlushBullet(Needed&& needed) {
    size_t kept = 0;
    for (uint32_t s : bulletDirty_) {
        Proxy& p = proxies_[s];
        if (!p.collider || !p.bulletQueued) continue;
        if (!needed(s, p)) {
            bulletDirty_[kept++] = s;
            continue;
        }
        p.bulletQueued = false;
        if (IsFinite(VolumeOf(s)))
            bullet_->SyncCollider(s);
        else
            bullet_->DropCollider(s);
    }
    bulletDirty_.resize(kept);
}

// --- Service --------------------------------------------------------------------------------------------

PhysicsState::PhysicsState(Physics& owner, World& world) : owner_(owner), world_(world) {
    std::fill(std::begin(layerMatrix_), std::end(layerMatrix_), kAllLayers);
    bullet_ = std::make_unique<BulletBridge>(*this);
    // The pair lists' capacity for a level's crowds, reserved before play: a battle's first pair to
    // leave or enter then asks the heap for nothing.
    for (auto* pairs : {&pairs_, &nextPairs_, &leaving_}) pairs->reserve(kFirstPairs);
    overlapping_.reserve(kFirstPairs);
    candidates_.reserve(kFirstPairs);
    sortScratch_.reserve(kFirstPairs);
    entering_.reserve(kFirstPairs);
    // The partners told of a leaving collider, borrowed at every removal: room for a blast's crowd.
    Scratch<Ref<Collider>> partners;
    partners->reserve(1024);
}

PhysicsState::~PhysicsState() {
    for (Hot& h : hot_)
        if (h.collider) {
            h.collider->physics_ = nullptr;
            h.collider->slot_ = -1;
            h.collider->attachedRigidbody_ = nullptr;
        }
    for (Rigidbody* b : bodies_)
        if (b) {
            b->physics_ = nullptr;
            b->slot_ = -1;
        }
    bullet_.reset();
}

Physics::Physics(World& world) : state_(std::make_unique<PhysicsState>(*this, world)) {
    Services().emplace_back(&world, this);
    world.AddSystem(FramePhase::FixedStep, this);
    // Objects made before the service started join now.
    for (GameObject* root : world.roots()) state_->Adopt(root);
}

Physics::~Physics() {
    state_->world_.RemoveSystem(this);
    state_.reset();
    auto& s = Services();
    s.erase(std::remove_if(s.begin(), s.end(), [&](auto& e) { return e.second == this; }), s.end());
}

Physics* Physics::Of(const World& world) {
    for (auto& [w, p] : Services())
        if (w == &world) return p;
    return nullptr;
}

Physics* Physics::Current() {
    return World::HasCurrent() ? Of(World::Current()) : nullptr;
}

void PhysicsState::Adopt(GameObject* object) {
    for (Component* c : object->components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* b = dynamic_cast<Rigidbody*>(c))
            AddBody(b);
        else if (auto* col = dynamic_cast<Collider*>(c))
            AddCollider(col);
    }
    for (Transform* child : object->transform().children()) Adopt(&child->gameObject());
}

// --- What the service offers: the state does the work ---------------------------------------------------

void Physics::SetLayerCollision(int a, int b, bool collide) {
    state_->SetLayerCollision(a, b, collide);
}

bool Physics::GetLayerCollision(int a, int b) const {
    return state_->GetLayerCollision(a, b);
}

std::optional<RaycastHit> Physics::Raycast(vec3 origin, vec3 direction, float maxDistance, uint32_t layerMask,
                                           bool hitTriggers) {
    return state_->Raycast(origin, direction, maxDistance, layerMask, hitTriggers);
}

std::optional<RaycastHit> Physics::SegmentCast(vec3 from, vec3 motion, uint32_t layerMask) {
    return state_->SegmentCast(from, motion, layerMask);
}

vec3 Physics::ClosestPoint(const Collider& collider, vec3 point) {
    return collider.ClosestPoint(point);
}

void Physics::SyncTransforms() {
    state_->SyncTransforms();
}

void Physics::SetTriggerCellSize(float metres) {
    state_->SetTriggerCellSize(metres);
}

size_t Physics::colliderCount() const {
    return state_->colliderCount_;
}

size_t Physics::overlapCount() const {
    return state_->pairs_.size();
}

int64_t Physics::stepCount() const {
    return state_->stepCount_;
}

void Physics::RunPhase(FramePhase phase, World&) {
    if (phase == FramePhase::FixedStep) state_->Step();
}

// --- Layers ---------------------------------------------------------------------------------------------

void PhysicsState::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31 || GetLayerCollision(a, b) == collide) return;
    MarkAllMoved();
    if (collide) {
        layerMatrix_[a] |= 1u << b;
        layerMatrix_[b] |= 1u << a;
    } else {
        layerMatrix_[a] &= ~(1u << b);
        layerMatrix_[b] &= ~(1u << a);
    }
}

bool PhysicsState::GetLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (layerMatrix_[a] >> b) & 1u;
}

// An object on a layer outside 0..31 is treated as being on the default layer.
int PhysicsState::LayerOf(const Collider& c) const {
    int l = c.gameObject().layer();
    return (l >= 0 && l < 32) ? l : 0;
}

// --- Registration ---------------------------------------------------------------------------------------

Rigidbody* PhysicsState::FindBody(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (Component* comp : t->gameObject().components())
            if (auto* b = dynamic_cast<Rigidbody*>(comp); b && b->physics_ == &owner_ && b->slot_ >= 0)
                return b;
    return nullptr;
}

void PhysicsState::AddCollider(Collider* c) {
    if (c->slot_ >= 0) return;
    int32_t slot;
    if (freeProxy_ >= 0) {
        slot = freeProxy_;
        freeProxy_ = proxies_[size_t(slot)].nextFree;
    } else {
        slot = static_cast<int32_t>(proxies_.size());
        // The lists of moved and new slots hold each slot once at most (nearly always).
        ReserveDoubled(kFirstSlots, proxies_, hot_, sides_, volumeBounds_, pairCount_, pairDirty_,
                       segmentDirty_, stay_, moved_, fresh_, bulletDirty_, segmentMoved_);
        proxies_.emplace_back();
        hot_.emplace_back();
        sides_.emplace_back();
        volumeBounds_.emplace_back();
        pairCount_.push_back(0);
        pairDirty_.push_back(0);
        segmentDirty_.push_back(0);
        stay_.emplace_back();
    }
    const size_t s = size_t(slot);
    proxies_[s] = Proxy{};
    proxies_[s].collider = c;
    Hot& h = hot_[s];
    h = Hot{};
    h.collider = c;
    h.transform = &c->transform();
    h.object = &c->gameObject();
    // The two shipped volumes are read directly; any other kind is asked for its size.
    h.kind = typeid(*c) == typeid(BoxCollider)      ? kBox
             : typeid(*c) == typeid(SphereCollider) ? kSphere
                                                    : kOther;
    stay_[s] = StayCache{};
    c->physics_ = &owner_;
    c->slot_ = slot;
    c->attachedRigidbody_ = FindBody(*c);
    h.body = c->attachedRigidbody_;
    // Two colliders of one object never report: both sides of such a pair take the closer look.
    for (Component* other : h.object->components()) {
        auto* o = other != c ? dynamic_cast<Collider*>(other) : nullptr;
        if (!o) continue;
        h.sharesObject = true;
        if (o->physics_ == &owner_ && o->slot_ >= 0) {
            hot_[size_t(o->slot_)].sharesObject = true;
            WriteSide(uint32_t(o->slot_));
        }
    }
    sides_[s] = PairSide{};
    volumeBounds_[s] = VolumeBounds{};
    WriteSide(uint32_t(slot));
    ++colliderCount_;
    fresh_.push_back(static_cast<uint32_t>(slot)); // the next query sees it
}

void PhysicsState::RemoveCollider(Collider* c) {
    const int32_t slot = c->slot_;
    if (slot < 0) return;
    const uint32_t s = static_cast<uint32_t>(slot);
    Scratch<Ref<Collider>> others; // an Exit handler may remove colliders of its own
    if (pairCount_[s] > 0 || sending_) {
        // Pairs still overlapping count towards pairCount_; those already leaving do not.
        auto forget = [&](std::vector<PairState>& list, bool counted) {
            for (PairState& p : list) {
                if (p.gone || (p.a != s && p.b != s)) continue;
                p.gone = true;
                uint32_t other = p.a == s ? p.b : p.a;
                if (counted && pairCount_[other] > 0) --pairCount_[other];
                if (p.announced) others->emplace_back(hot_[other].collider);
            }
        };
        forget(pairs_, true);
        if (sending_) {
            forget(leaving_, false);
            goneWhileSending_ = true; // dropped from the list once the events are out
        } else
            pairs_.erase(
                std::remove_if(pairs_.begin(), pairs_.end(), [](const PairState& p) { return p.gone; }),
                pairs_.end());
    }
    bullet_->DropCollider(s);
    segments_.Forget(s);
    grid_.Remove(s);
    // The slot may still be listed as moved; the lists skip free slots.
    proxies_[s] = Proxy{};
    hot_[s] = Hot{};
    pairCount_[s] = 0;
    proxies_[s].nextFree = freeProxy_;
    freeProxy_ = slot;
    c->slot_ = -1;
    c->attachedRigidbody_ = nullptr;
    --colliderCount_;
    // Leaving is told at once, while the leaving collider can still be read.
    Ref<Collider> self(c);
    for (Ref<Collider>& other : *others) {
        Deliver(other, self, Event::Exit);
        Deliver(self, other, Event::Exit);
    }
}

void PhysicsState::AddBody(Rigidbody* b) {
    if (b->slot_ >= 0) return;
    int32_t slot;
    if (!freeBodies_.empty()) {
        slot = freeBodies_.back();
        freeBodies_.pop_back();
        bodies_[size_t(slot)] = b;
    } else {
        slot = static_cast<int32_t>(bodies_.size());
        ReserveDoubled(kFirstBodies, bodies_, freeBodies_); // no more free slots than slots
        bodies_.push_back(b);
    }
    b->physics_ = &owner_;
    b->slot_ = slot;
    RefreshAttachments(b->transform());
}

void PhysicsState::RemoveBody(Rigidbody* b) {
    if (b->slot_ < 0) return;
    uint32_t slot = static_cast<uint32_t>(b->slot_);
    bullet_->DropBody(slot);
    bodies_[slot] = nullptr;
    freeBodies_.push_back(b->slot_);
    b->slot_ = -1;
    RefreshAttachments(b->transform());
}

void PhysicsState::RefreshAttachments(const Transform& under) {
    for (uint32_t s = 0; s < hot_.size(); ++s) {
        Hot& h = hot_[s];
        if (!h.collider || !h.transform->IsChildOf(&under)) continue;
        h.collider->attachedRigidbody_ = FindBody(*h.collider);
        if (h.body == h.collider->attachedRigidbody_) continue;
        // Two colliders of one body never report: its pairs are tested again; and the body's
        // object now hears of them too.
        h.body = h.collider->attachedRigidbody_;
        WriteSide(s);
        stay_[s] = StayCache{};
        MarkMoved(s);
    }
}

// --- Queries --------------------------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsState::Raycast(vec3 origin, vec3 direction, float maxDistance,
                                                uint32_t layerMask, bool hitTriggers) {
    float length = glm::length(direction);
    if (!Finite(origin) || !Finite(direction) || !(length > 1e-12f) || !(maxDistance > 0))
        return std::nullopt;
    PrepareQueries();
    // A ground ray needs the ground up to date, not the thousand units driving over it.
    FlushBullet([&](uint32_t, const Proxy& p) {
        return ((layerMask >> LayerOf(*p.collider)) & 1u) && (hitTriggers || !p.collider->isTrigger);
    });
    return bullet_->Raycast(origin, direction / length, maxDistance, layerMask, hitTriggers);
}

std::optional<RaycastHit> PhysicsState::SegmentCast(vec3 from, vec3 motion, uint32_t layerMask) {
    if (!Finite(from) || !Finite(motion) || !(glm::dot(motion, motion) > 0)) return std::nullopt;
    PrepareQueries();
    UpdateSegmentGrid();
    SegmentHit found;
    if (!segments_.First(from, motion, layerMask, found)) return std::nullopt;
    RaycastHit hit;
    hit.collider = hot_[found.slot].collider;
    hit.distance = found.fraction * glm::length(motion);
    hit.point = from + motion * found.fraction;
    hit.normal = found.normal;
    return hit;
}

void PhysicsState::SetTriggerCellSize(float metres) {
    const float was = grid_.cellSize();
    grid_.SetCellSize(metres);
    if (grid_.cellSize() != was) MarkAllMoved(); // the grid forgot every volume
}

// --- Query state ----------------------------------------------------------------------------------------

void PhysicsState::RefreshShapes() {
    RefreshAll();
    fresh_.clear();
    shapesFrame_ = world_.clock().frameCount;
    shapesStep_ = stepCount_;
}

void PhysicsState::PrepareQueries() {
    if (shapesFrame_ != world_.clock().frameCount || shapesStep_ != stepCount_) {
        RefreshShapes();
        return;
    }
    // Colliders that joined since: only they are taken.
    for (uint32_t s : fresh_)
        if (hot_[s].collider) Refresh(s);
    fresh_.clear();
}

void PhysicsState::UpdateSegmentGrid() {
    if (segmentsAll_ || segments_.cellSize() != grid_.cellSize()) {
        segments_.Clear();
        segments_.Build(grid_.cellSize());
        for (uint32_t s = 0; s < hot_.size(); ++s)
            if (hot_[s].collider && !segmentDirty_[s]) {
                segmentDirty_[s] = 1;
                segmentMoved_.push_back(s);
            }
        segmentsAll_ = false;
    }
    // Only the volumes that moved since the last cast are put again.
    for (uint32_t s : segmentMoved_) {
        segmentDirty_[s] = 0;
        const Hot& h = hot_[s];
        if (!h.collider) continue; // left: forgotten already
        if (!h.trigger && h.shapeValid && h.finite)
            segments_.Add({VolumeOf(s), 1u << h.layer, s});
        else
            segments_.Forget(s);
    }
    segmentMoved_.clear();
}

// --- Step -----------------------------------------------------------------------------------------------

void PhysicsState::Step() {
    SimulateBodies();
    FindOverlaps();
    ++stepCount_;
    SendEvents();
}

void PhysicsState::SimulateBodies() {
    if (!bullet_->UpdateBodies()) return;
    RefreshShapes();
    bodiesOnlySince_ = true; // until the trigger pass, only the simulation moves anything
    // The bodies meet only what is near them; colliders elsewhere catch up when a ray needs them.
    bullet_->TakeReach(world_.clock().fixedDeltaTime);
    FlushBullet([&](uint32_t s, const Proxy& p) {
        return p.collider->attachedRigidbody() ||
               (!p.collider->isTrigger && bullet_->InReach(s, VolumeOf(s)));
    });
    bullet_->Step(world_.clock().fixedDeltaTime);
}

} // namespace engine

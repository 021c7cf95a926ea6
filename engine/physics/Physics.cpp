#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletBridge.h"

namespace engine {

namespace {

std::vector<std::pair<const World*, Physics*>>& Services() {
    static std::vector<std::pair<const World*, Physics*>> services;
    return services;
}

bool Finite(vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Defined first: the queries below and the step use it.
template <class Needed>
void Physics::FlushBullet(Needed&& needed) {
    size_t kept = 0;
    for (uint32_t s : bulletDirty_) {
        Proxy& p = proxies_[s];
        if (!p.collider || !p.bulletQueued) continue;
        if (!needed(s, p)) {
            bulletDirty_[kept++] = s;
            continue;
        }
        p.bulletQueued = false;
        if (IsFinite(p.shape)) bullet_->SyncCollider(s);
        else bullet_->DropCollider(s);
    }
    bulletDirty_.resize(kept);
}

// --- Service --------------------------------------------------------------------------------------------

Physics::Physics(World& world) : world_(world) {
    std::fill(std::begin(layerMatrix_), std::end(layerMatrix_), kAllLayers);
    bullet_ = std::make_unique<BulletBridge>(*this);
    Services().emplace_back(&world, this);
    world.AddSystem(FramePhase::FixedStep, this);
    // Objects made before the service started join now.
    for (GameObject* root : world.roots()) Adopt(root);
}

Physics::~Physics() {
    world_.RemoveSystem(this);
    for (Proxy& p : proxies_)
        if (p.collider) {
            p.collider->physics_ = nullptr;
            p.collider->slot_ = -1;
            p.collider->attachedRigidbody_ = nullptr;
        }
    for (Rigidbody* b : bodies_)
        if (b) {
            b->physics_ = nullptr;
            b->slot_ = -1;
        }
    bullet_.reset();
    auto& s = Services();
    s.erase(std::remove_if(s.begin(), s.end(), [&](auto& e) { return e.second == this; }), s.end());
}

Physics* Physics::Of(const World& world) {
    for (auto& [w, p] : Services())
        if (w == &world) return p;
    return nullptr;
}

Physics* Physics::Current() { return World::HasCurrent() ? Of(World::Current()) : nullptr; }

void Physics::Adopt(GameObject* object) {
    for (Component* c : object->components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* b = dynamic_cast<Rigidbody*>(c)) AddBody(b);
        else if (auto* col = dynamic_cast<Collider*>(c)) AddCollider(col);
    }
    for (Transform* child : object->transform().children()) Adopt(&child->gameObject());
}

// --- Layers ---------------------------------------------------------------------------------------------

void Physics::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (collide) {
        layerMatrix_[a] |= 1u << b;
        layerMatrix_[b] |= 1u << a;
    } else {
        layerMatrix_[a] &= ~(1u << b);
        layerMatrix_[b] &= ~(1u << a);
    }
}

bool Physics::GetLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (layerMatrix_[a] >> b) & 1u;
}

// An object on a layer outside 0..31 is treated as being on the default layer.
int Physics::LayerOf(const Collider& c) const {
    int l = c.gameObject().layer();
    return (l >= 0 && l < 32) ? l : 0;
}

// --- Registration ---------------------------------------------------------------------------------------

Rigidbody* Physics::FindBody(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (Component* comp : t->gameObject().components())
            if (auto* b = dynamic_cast<Rigidbody*>(comp); b && b->physics_ == this && b->slot_ >= 0) return b;
    return nullptr;
}

void Physics::AddCollider(Collider* c) {
    if (c->slot_ >= 0) return;
    int32_t slot;
    if (freeProxy_ >= 0) {
        slot = freeProxy_;
        freeProxy_ = proxies_[size_t(slot)].nextFree;
    } else {
        slot = static_cast<int32_t>(proxies_.size());
        proxies_.emplace_back();
        pairCount_.push_back(0);
    }
    Proxy& p = proxies_[size_t(slot)];
    p = Proxy{};
    p.collider = c;
    c->physics_ = this;
    c->slot_ = slot;
    c->attachedRigidbody_ = FindBody(*c);
    ++colliderCount_;
    fresh_.push_back(static_cast<uint32_t>(slot));  // the next query sees it
}

void Physics::RemoveCollider(Collider* c) {
    const int32_t slot = c->slot_;
    if (slot < 0) return;
    const uint32_t s = static_cast<uint32_t>(slot);
    std::vector<Ref<Collider>> others;
    if (pairCount_[s] > 0 || sending_) {
        auto forget = [&](std::vector<PairState>& list) {
            for (PairState& p : list) {
                if (p.gone || (p.a != s && p.b != s)) continue;
                p.gone = true;
                uint32_t other = p.a == s ? p.b : p.a;
                if (pairCount_[other] > 0) --pairCount_[other];
                if (p.announced) others.emplace_back(proxies_[other].collider);
            }
        };
        forget(pairs_);
        if (sending_) forget(leaving_);
        else pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [](const PairState& p) { return p.gone; }),
                          pairs_.end());
    }
    bullet_->DropCollider(s);
    segments_.Forget(s);
    proxies_[s] = Proxy{};
    pairCount_[s] = 0;
    proxies_[s].nextFree = freeProxy_;
    freeProxy_ = slot;
    c->slot_ = -1;
    c->attachedRigidbody_ = nullptr;
    --colliderCount_;
    // Leaving is told at once, while the leaving collider can still be read.
    Ref<Collider> self(c);
    for (Ref<Collider>& other : others) {
        Deliver(other, self, Event::Exit);
        Deliver(self, other, Event::Exit);
    }
}

void Physics::AddBody(Rigidbody* b) {
    if (b->slot_ >= 0) return;
    int32_t slot;
    if (!freeBodies_.empty()) {
        slot = freeBodies_.back();
        freeBodies_.pop_back();
        bodies_[size_t(slot)] = b;
    } else {
        slot = static_cast<int32_t>(bodies_.size());
        bodies_.push_back(b);
    }
    b->physics_ = this;
    b->slot_ = slot;
    RefreshAttachments(b->transform());
}

void Physics::RemoveBody(Rigidbody* b) {
    if (b->slot_ < 0) return;
    uint32_t slot = static_cast<uint32_t>(b->slot_);
    bullet_->DropBody(slot);
    bodies_[slot] = nullptr;
    freeBodies_.push_back(b->slot_);
    b->slot_ = -1;
    RefreshAttachments(b->transform());
}

void Physics::RefreshAttachments(const Transform& under) {
    for (Proxy& p : proxies_)
        if (p.collider && p.collider->transform().IsChildOf(&under)) {
            p.collider->attachedRigidbody_ = FindBody(*p.collider);
            p.body = p.collider->attachedRigidbody_;
        }
}

// --- Queries --------------------------------------------------------------------------------------------

std::optional<RaycastHit> Physics::Raycast(vec3 origin, vec3 direction, float maxDistance, uint32_t layerMask,
                                           bool hitTriggers) {
    float length = glm::length(direction);
    if (!Finite(origin) || !Finite(direction) || !(length > 1e-12f) || !(maxDistance > 0)) return std::nullopt;
    PrepareQueries();
    // A ground ray needs the ground up to date, not the thousand units driving over it.
    FlushBullet([&](uint32_t, const Proxy& p) {
        return ((layerMask >> LayerOf(*p.collider)) & 1u) && (hitTriggers || !p.collider->isTrigger);
    });
    return bullet_->Raycast(origin, direction / length, maxDistance, layerMask, hitTriggers);
}

std::optional<RaycastHit> Physics::SegmentCast(vec3 from, vec3 motion, uint32_t layerMask) {
    if (!Finite(from) || !Finite(motion) || !(glm::dot(motion, motion) > 0)) return std::nullopt;
    PrepareQueries();
    if (segmentsVersion_ != shapesVersion_) BuildSegmentGrid();
    SegmentHit found;
    if (!segments_.First(from, motion, layerMask, found)) return std::nullopt;
    RaycastHit hit;
    hit.collider = proxies_[found.slot].collider;
    hit.distance = found.fraction * glm::length(motion);
    hit.point = from + motion * found.fraction;
    hit.normal = found.normal;
    return hit;
}

vec3 Physics::ClosestPoint(const Collider& collider, vec3 point) { return collider.ClosestPoint(point); }

void Physics::SyncTransforms() { RefreshShapes(); }

// --- Query state ----------------------------------------------------------------------------------------

void Physics::RefreshShapes() {
    for (Proxy& p : proxies_)
        if (p.collider) RefreshShape(p);
    fresh_.clear();
    shapesFrame_ = world_.clock().frameCount;
    shapesStep_ = stepCount_;
    ++shapesVersion_;
}

void Physics::PrepareQueries() {
    if (shapesFrame_ != world_.clock().frameCount || shapesStep_ != stepCount_) {
        RefreshShapes();
        return;
    }
    // Colliders that joined since: only they are taken, and the grid lists them until it is rebuilt.
    for (uint32_t s : fresh_) {
        Proxy& p = proxies_[s];
        if (!p.collider) continue;
        RefreshShape(p);
        if (segmentsVersion_ == shapesVersion_ && !p.collider->isTrigger && IsFinite(p.shape))
            segments_.Add({p.shape, 1u << LayerOf(*p.collider), s});
    }
    fresh_.clear();
}

void Physics::BuildSegmentGrid() {
    segments_.Clear();
    for (uint32_t s = 0; s < proxies_.size(); ++s) {
        const Proxy& p = proxies_[s];
        if (!p.collider || p.collider->isTrigger || !p.shapeValid || !IsFinite(p.shape)) continue;
        segments_.Add({p.shape, 1u << LayerOf(*p.collider), s});
    }
    segments_.Build(grid_.cellSize());
    segmentsVersion_ = shapesVersion_;
}

// --- Step -----------------------------------------------------------------------------------------------

void Physics::RunPhase(FramePhase phase, World& world) {
    if (phase != FramePhase::FixedStep) return;
    SimulateBodies();
    FindOverlaps();
    ++stepCount_;
    SendEvents();
}

bool Physics::RefreshShape(Proxy& p) {
    const Collider& c = *p.collider;
    vec3 center, size;
    c.LocalShape(center, size);
    uint32_t stamp = c.transform().changeStamp();
    if (p.shapeValid && p.stamp == stamp && p.localCenter == center && p.localSize == size) return false;
    p.shape = c.ComputeWorldShape();
    p.stamp = stamp;
    p.localCenter = center;
    p.localSize = size;
    p.shapeValid = true;
    ++p.version;
    if (!p.bulletQueued) {
        p.bulletQueued = true;
        bulletDirty_.push_back(static_cast<uint32_t>(&p - proxies_.data()));
    }
    return true;
}

void Physics::SimulateBodies() {
    if (!bullet_->UpdateBodies()) return;
    RefreshShapes();
    // The bodies meet only what is near them; colliders elsewhere catch up when a ray needs them.
    bullet_->TakeReach(world_.clock().fixedDeltaTime);
    FlushBullet([&](uint32_t s, const Proxy& p) {
        return p.collider->attachedRigidbody() || (!p.collider->isTrigger && bullet_->InReach(s, p.shape));
    });
    bullet_->Step(world_.clock().fixedDeltaTime);
}

bool Physics::PairMayReport(const Proxy& a, const Proxy& b) const {
    if (a.object == b.object) return false;
    if (a.body && a.body == b.body) return false;
    return (layerMatrix_[a.layer] >> b.layer) & 1u;
}

void Physics::FindOverlaps() {
    items_.clear();
    itemSlots_.clear();
    for (uint32_t s = 0; s < proxies_.size(); ++s) {
        Proxy& p = proxies_[s];
        if (!p.collider) continue;
        RefreshShape(p);
        if (!IsFinite(p.shape)) continue;  // a pose that is not a number meets nothing
        p.object = &p.collider->gameObject();
        p.body = p.collider->attachedRigidbody_;
        p.layer = LayerOf(*p.collider);
        items_.push_back({p.shape.boundsMin, p.shape.boundsMax, p.collider->isTrigger});
        itemSlots_.push_back(s);
    }
    grid_.FindPairs(items_, candidates_);

    overlapping_.clear();
    for (auto [i, j] : candidates_) {
        uint32_t a = itemSlots_[i], b = itemSlots_[j];
        const Proxy& pa = proxies_[a];
        const Proxy& pb = proxies_[b];
        if (!PairMayReport(pa, pb) || !Overlap(pa.shape, pb.shape)) continue;
        overlapping_.push_back(a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a);
    }
    std::sort(overlapping_.begin(), overlapping_.end());

    // Merge with the pairs of the last step: what is in both stays, what is only in the old list has
    // left, what is only in the new one has just entered.
    nextPairs_.clear();
    leaving_.clear();
    size_t o = 0, n = 0;
    while (o < pairs_.size() || n < overlapping_.size()) {
        if (n == overlapping_.size() || (o < pairs_.size() && pairs_[o].Key() < overlapping_[n])) {
            leaving_.push_back(pairs_[o++]);
        } else if (o == pairs_.size() || overlapping_[n] < pairs_[o].Key()) {
            PairState p;
            p.a = uint32_t(overlapping_[n] >> 32);
            p.b = uint32_t(overlapping_[n] & 0xffffffffu);
            nextPairs_.push_back(p);
            ++n;
        } else {
            nextPairs_.push_back(pairs_[o++]);
            ++n;
        }
    }
    pairs_.swap(nextPairs_);
    pairCount_.assign(proxies_.size(), 0);
    for (const PairState& p : pairs_) {
        ++pairCount_[p.a];
        ++pairCount_[p.b];
    }
}

void Physics::SendEvents() {
    sending_ = true;
    // Neither list grows while events go out: a collider that leaves in a handler only marks its
    // pairs gone, and new colliders wait for the next step.
    for (size_t i = 0; i < leaving_.size(); ++i) {
        if (leaving_[i].gone) continue;
        leaving_[i].gone = true;
        Ref<Collider> a(proxies_[leaving_[i].a].collider), b(proxies_[leaving_[i].b].collider);
        Deliver(a, b, Event::Exit);
        Deliver(b, a, Event::Exit);
    }
    for (size_t i = 0; i < pairs_.size(); ++i) {
        if (pairs_[i].gone) continue;
        bool enter = !pairs_[i].announced;
        // Most pairs are only staying and nobody listens for that: check before taking handles.
        if (!enter && !WantsStay(proxies_[pairs_[i].a]) && !WantsStay(proxies_[pairs_[i].b])) continue;
        Ref<Collider> a(proxies_[pairs_[i].a].collider), b(proxies_[pairs_[i].b].collider);
        if (enter) {
            pairs_[i].announced = true;
            Deliver(a, b, Event::Enter);
            if (!pairs_[i].gone) Deliver(b, a, Event::Enter);
        }
        if (!pairs_[i].gone) Deliver(a, b, Event::Stay);
        if (!pairs_[i].gone) Deliver(b, a, Event::Stay);
    }
    sending_ = false;
    leaving_.clear();
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [](const PairState& p) { return p.gone; }), pairs_.end());
}

void Physics::Deliver(const Ref<Collider>& self, const Ref<Collider>& other, Event event) {
    Collider* s = self.Get();
    if (!s || !other) return;
    GameObject& object = s->gameObject();
    Rigidbody* body = s->attachedRigidbody();
    Ref<GameObject> bodyObject(body && &body->gameObject() != &object ? &body->gameObject() : nullptr);
    DeliverToObject(object, self, other, event);
    if (GameObject* o = bodyObject.Get()) DeliverToObject(*o, self, other, event);
}

bool Physics::Listens(const GameObject& object, uint32_t hook) {
    for (const Component* c : object.components())
        if ((c->hooks() & hook) && c->isActiveAndEnabled()) return true;
    return false;
}

bool Physics::WantsStay(const Proxy& p) {
    if (!p.collider) return false;
    if (Listens(*p.object, kHookTriggerStay)) return true;
    return p.body && &p.body->gameObject() != p.object && Listens(p.body->gameObject(), kHookTriggerStay);
}

void Physics::DeliverToObject(GameObject& object, const Ref<Collider>& self, const Ref<Collider>& other, Event event) {
    const uint32_t hook = event == Event::Stay ? kHookTriggerStay : kHookTrigger;
    if (!Listens(object, hook)) return;
    Ref<GameObject> target(&object);
    for (size_t i = 0;; ++i) {
        // A handler may destroy either collider or the object, or add components to it.
        if (!target || !self || !other) return;
        const auto& components = target->components();
        if (i >= components.size()) return;
        Component* c = components[i];
        if (!(c->hooks() & hook) || !c->isActiveAndEnabled()) continue;
        Collider& o = *other.Get();
        switch (event) {
            case Event::Enter: c->OnTriggerEnter(o); break;
            case Event::Stay: c->OnTriggerStay(o); break;
            case Event::Exit: c->OnTriggerExit(o); break;
        }
    }
}

}  // namespace engine

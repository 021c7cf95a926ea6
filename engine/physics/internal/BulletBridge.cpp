#include "engine/physics/internal/BulletBridge.h"

#include "engine/physics/internal/PhysicsState.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include <LinearMath/btAlignedAllocator.h>

namespace engine {

namespace {

btVector3 ToBt(vec3 v) {
    return {v.x, v.y, v.z};
}
vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(quat q) {
    return {q.x, q.y, q.z, q.w};
}
quat FromBt(const btQuaternion& q) {
    return quat(q.w(), q.x(), q.y(), q.z());
}

btTransform PoseOf(const WorldShape& s) {
    btMatrix3x3 basis(s.axis[0].x, s.axis[1].x, s.axis[2].x, //
                      s.axis[0].y, s.axis[1].y, s.axis[2].y, //
                      s.axis[0].z, s.axis[1].z, s.axis[2].z);
    return btTransform(basis, ToBt(s.center));
}

std::unique_ptr<btCollisionShape> MakeShape(const WorldShape& s) {
    if (s.kind == WorldShape::Sphere) return std::make_unique<btSphereShape>(std::max(s.radius(), 1e-4f));
    // Bullet keeps the margin inside the box, so thin boxes stay as thin as authored.
    vec3 h = glm::max(s.half, vec3(1e-4f));
    auto box = std::make_unique<btBoxShape>(ToBt(h));
    box->setMargin(std::min(0.04f, std::min(h.x, std::min(h.y, h.z))));
    return box;
}

// Bullet's own memory (bodies, shapes, broadphase nodes, contact lists) comes from the object pool,
// so a bomb's body, made and dropped with it, costs no heap traffic once play is warm. Bullet frees
// by address alone: each block keeps its size in a header of one alignment unit.
constexpr std::size_t kBulletHeader = 16;

// Bullet's solver grows its arrays to exactly the bodies and contacts of the step, one more at each
// new peak: its larger requests are rounded up to a power of two, so that an array that grows
// within one takes the block the last array of that size gave back.
constexpr std::size_t kBulletRounded = 256;

void* BulletAllocate(std::size_t bytes, int alignment) {
    if (alignment > static_cast<int>(kBulletHeader)) return nullptr; // Bullet asks for 16 at most
    if (bytes + kBulletHeader > kBulletRounded) bytes = std::bit_ceil(bytes + kBulletHeader) - kBulletHeader;
    auto* block = static_cast<unsigned char*>(pool::Allocate(bytes + kBulletHeader));
    std::memcpy(block, &bytes, sizeof bytes);
    return block + kBulletHeader;
}

void BulletFree(void* p) {
    if (!p) return;
    unsigned char* block = static_cast<unsigned char*>(p) - kBulletHeader;
    std::size_t bytes;
    std::memcpy(&bytes, block, sizeof bytes);
    pool::Free(block, bytes + kBulletHeader);
}

// Set once, before the first Bullet object of the program is made.
void RouteBulletMemory() {
    static const bool routed = [] {
        btAlignedAllocSetCustomAligned(BulletAllocate, BulletFree);
        return true;
    }();
    (void)routed;
}

} // namespace

bool BulletBridge::Filter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    auto* oa = static_cast<btCollisionObject*>(a->m_clientObject);
    auto* ob = static_cast<btCollisionObject*>(b->m_clientObject);
    auto* ta = static_cast<const Tag*>(oa->getUserPointer());
    auto* tb = static_cast<const Tag*>(ob->getUserPointer());
    return ta && tb && bridge->MayCollide(*ta, *tb);
}

BulletBridge::BulletBridge(PhysicsState& physics) : physics_(physics) {
    RouteBulletMemory();
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    world_->setGravity(btVector3(0, 0, 0)); // each body gets its own, so that useGravity can switch it
    world_->setForceUpdateAllAabbs(false);
    filter_.bridge = this;
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
}

BulletBridge::~BulletBridge() {
    for (auto& b : bodies_)
        if (b) world_->removeRigidBody(b->body.get());
    for (auto& c : colliders_)
        if (c) world_->removeCollisionObject(&c->object);
}

// --- Which pairs collide in the simulation ------------------------------------------------------------
// Only simulated bodies push and are pushed; triggers never take part (their events come from our
// own trigger test), nor do the collider objects that ride on a simulated body (the body stands in
// for them), nor two parts of one body.
bool BulletBridge::MayCollide(const Tag& a, const Tag& b) const {
    if (a.kind != Tag::Body && b.kind != Tag::Body) return false;
    auto side = [&](const Tag& t, const Rigidbody*& rb, int& layer) -> bool {
        if (t.kind == Tag::Body) {
            const BodyObject* bo = bodies_[t.slot].get();
            rb = physics_.bodies_[t.slot];
            if (!bo || !rb || bo->triggerOnly) return false;
            layer = rb->gameObject().layer();
            return true;
        }
        const Collider* c = physics_.proxies_[t.slot].collider;
        if (!c || c->isTrigger) return false;
        rb = c->attachedRigidbody();
        if (rb && rb->slot_ >= 0 && bodies_.size() > size_t(rb->slot_) && bodies_[size_t(rb->slot_)])
            return false;
        layer = c->layer();
        return true;
    };
    const Rigidbody *ra = nullptr, *rb = nullptr;
    int la = 0, lb = 0;
    if (!side(a, ra, la) || !side(b, rb, lb)) return false;
    if (ra && ra == rb) return false;
    return physics_.GetLayerCollision(la, lb);
}

// --- Colliders ----------------------------------------------------------------------------------------

void BulletBridge::AddObject(ColliderObject& co) {
    world_->addCollisionObject(&co.object, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
}

void BulletBridge::SyncCollider(uint32_t slot) {
    const PhysicsState::Proxy& p = physics_.proxies_[slot];
    const WorldShape shape = physics_.VolumeOf(slot);
    if (colliders_.size() <= slot) {
        // Capacity for every slot physics has capacity for, so that the two grow together.
        colliders_.reserve(std::max(physics_.proxies_.capacity(), size_t(slot) + 1));
        colliders_.resize(slot + 1);
    }
    auto& co = colliders_[slot];
    if (co && co->version == p.version) return;
    if (!co) {
        co = std::make_unique<ColliderObject>();
        co->tag.slot = slot;
        co->object.setUserPointer(&co->tag);
        co->object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        co->shape = MakeShape(shape);
        co->kind = shape.kind;
        co->half = shape.half;
        co->object.setCollisionShape(co->shape.get());
        co->object.setWorldTransform(PoseOf(shape));
        co->version = p.version;
        AddObject(*co);
        return;
    }
    co->version = p.version;
    if (co->kind != shape.kind || glm::any(glm::greaterThan(glm::abs(co->half - shape.half), vec3(1e-5f)))) {
        // A new size: swap the shape outside the world so that no contact keeps the old one.
        world_->removeCollisionObject(&co->object);
        co->shape = MakeShape(shape);
        co->kind = shape.kind;
        co->half = shape.half;
        co->object.setCollisionShape(co->shape.get());
        co->object.setWorldTransform(PoseOf(shape));
        AddObject(*co);
        return;
    }
    co->object.setWorldTransform(PoseOf(shape));
    world_->updateSingleAabb(&co->object);
}

void BulletBridge::DropCollider(uint32_t slot) {
    if (slot >= colliders_.size() || !colliders_[slot]) return;
    world_->removeCollisionObject(&colliders_[slot]->object);
    colliders_[slot].reset();
}

// --- Bodies -------------------------------------------------------------------------------------------

void BulletBridge::ReaddCollidersOf(const Rigidbody* body) {
    // Pairs are filtered when they first meet; a body that starts or stops simulating changes what
    // its colliders may touch, so they meet the world afresh.
    for (auto& co : colliders_) {
        if (!co) continue;
        const Collider* c = physics_.proxies_[co->tag.slot].collider;
        if (!c || c->attachedRigidbody() != body) continue;
        world_->removeCollisionObject(&co->object);
        AddObject(*co);
    }
}

void BulletBridge::CreateBody(uint32_t slot) {
    Rigidbody* rb = physics_.bodies_[slot];
    auto bo = std::make_unique<BodyObject>();
    bo->tag.slot = slot;
    bo->shape = std::make_unique<btCompoundShape>();
    Transform& t = rb->transform();
    vec3 scale = glm::abs(t.lossyScale());
    for (Component* comp : rb->gameObject().components()) {
        auto* c = dynamic_cast<Collider*>(comp);
        if (!c || c->slot_ < 0) continue;
        btTransform local;
        local.setIdentity();
        std::unique_ptr<btCollisionShape> part;
        if (auto* box = dynamic_cast<BoxCollider*>(c)) {
            vec3 h = glm::max(glm::abs(box->size) * scale * 0.5f, vec3(1e-4f));
            auto shape = std::make_unique<btBoxShape>(ToBt(h));
            shape->setMargin(std::min(0.04f, std::min(h.x, std::min(h.y, h.z))));
            part = std::move(shape);
            local.setOrigin(ToBt(box->center * scale));
        } else if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
            float s = std::max(scale.x, std::max(scale.y, scale.z));
            part = std::make_unique<btSphereShape>(std::max(std::fabs(sphere->radius) * s, 1e-4f));
            local.setOrigin(ToBt(sphere->center * scale));
        }
        if (!part) continue;
        if (!c->isTrigger) bo->triggerOnly = false;
        bo->shape->addChildShape(local, part.get());
        bo->parts.push_back(std::move(part));
    }
    bo->mass = std::max(rb->mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (bo->shape->getNumChildShapes() > 0) bo->shape->calculateLocalInertia(bo->mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(bo->mass, nullptr, bo->shape.get(), inertia);
    info.m_startWorldTransform = btTransform(ToBt(t.rotation()), ToBt(t.position()));
    bo->body = std::make_unique<btRigidBody>(info);
    bo->body->setUserPointer(&bo->tag);
    bo->body->setActivationState(DISABLE_DEACTIVATION);
    bo->body->setFlags(bo->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (bo->triggerOnly)
        bo->body->setCollisionFlags(bo->body->getCollisionFlags() |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
    bo->writtenStamp = t.changeStamp();
    if (bodies_.size() <= slot) {
        bodies_.reserve(std::max(physics_.bodies_.capacity(), size_t(slot) + 1));
        reach_.reserve(bodies_.capacity()); // a box per simulated body at most
        bodies_.resize(slot + 1);
    }
    bodies_[slot] = std::move(bo);
    world_->addRigidBody(bodies_[slot]->body.get(), btBroadphaseProxy::DefaultFilter,
                         btBroadphaseProxy::AllFilter);
    ++simulated_;
    ReaddCollidersOf(rb);
}

void BulletBridge::DropBody(uint32_t slot) {
    if (slot >= bodies_.size() || !bodies_[slot]) return;
    world_->removeRigidBody(bodies_[slot]->body.get());
    bodies_[slot].reset();
    --simulated_;
    if (Rigidbody* rb = physics_.bodies_[slot]) ReaddCollidersOf(rb);
}

bool BulletBridge::UpdateBodies() {
    for (uint32_t s = 0; s < physics_.bodies_.size(); ++s) {
        Rigidbody* rb = physics_.bodies_[s];
        bool simulated = s < bodies_.size() && bodies_[s];
        if (rb && !rb->isKinematic && !simulated)
            CreateBody(s);
        else if (rb && rb->isKinematic && simulated)
            DropBody(s);
    }
    return simulated_ > 0;
}

void BulletBridge::Step(float dt) {
    for (uint32_t s = 0; s < bodies_.size(); ++s) {
        BodyObject* bo = bodies_[s].get();
        if (!bo) continue;
        Rigidbody* rb = physics_.bodies_[s];
        btRigidBody& body = *bo->body;
        Transform& t = rb->transform();
        if (t.changeStamp() != bo->writtenStamp) {
            // Moved by code since the last step: the body jumps there.
            body.setWorldTransform(btTransform(ToBt(t.rotation()), ToBt(t.position())));
            world_->updateSingleAabb(&body);
        }
        float mass = std::max(rb->mass, 1e-4f);
        if (mass != bo->mass) {
            bo->mass = mass;
            btVector3 inertia(0, 0, 0);
            if (bo->shape->getNumChildShapes() > 0) bo->shape->calculateLocalInertia(mass, inertia);
            body.setMassProps(mass, inertia);
            body.updateInertiaTensor();
        }
        body.setGravity(btVector3(0, rb->useGravity ? Rigidbody::kGravity : 0, 0));
        body.setAngularFactor(rb->freezeRotation ? btVector3(0, 0, 0) : btVector3(1, 1, 1));
        body.setLinearFactor(btVector3(1, rb->freezePositionY ? 0.0f : 1.0f, 1));
        vec3 v = rb->velocity_;
        if (rb->freezePositionY) v.y = 0;
        body.setLinearVelocity(ToBt(v));
        body.setAngularVelocity(rb->freezeRotation ? btVector3(0, 0, 0) : ToBt(rb->angularVelocity_));
    }
    world_->stepSimulation(dt, 0, dt);
    for (uint32_t s = 0; s < bodies_.size(); ++s) {
        BodyObject* bo = bodies_[s].get();
        if (!bo) continue;
        Rigidbody* rb = physics_.bodies_[s];
        const btTransform& pose = bo->body->getWorldTransform();
        Transform& t = rb->transform();
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        bo->writtenStamp = t.changeStamp();
        rb->velocity_ = FromBt(bo->body->getLinearVelocity());
        rb->angularVelocity_ = FromBt(bo->body->getAngularVelocity());
    }
}

void BulletBridge::TakeReach(float dt) {
    reach_.clear();
    for (uint32_t s = 0; s < bodies_.size(); ++s) {
        BodyObject* bo = bodies_[s].get();
        if (!bo || bo->triggerOnly) continue; // a body of triggers only (a falling bomb) touches nothing
        btVector3 lo, hi;
        bo->body->getAabb(lo, hi);
        // Where the body may get to in a step, from its pose in Bullet or where code has moved it.
        const Rigidbody* rb = physics_.bodies_[s];
        vec3 pad = glm::abs(rb->velocity_) * (dt * 2) + vec3(1.0f);
        vec3 low = glm::min(FromBt(lo), rb->transform().position()) - pad;
        vec3 high = glm::max(FromBt(hi), rb->transform().position()) + pad;
        const vec3 extent = FromBt(hi) - FromBt(lo);
        reach_.emplace_back(low - extent, high + extent);
    }
}

bool BulletBridge::InReach(uint32_t slot, const WorldShape& shape) const {
    auto meets = [&](vec3 lo, vec3 hi) {
        for (const auto& [a, b] : reach_)
            if (lo.x <= b.x && a.x <= hi.x && lo.y <= b.y && a.y <= hi.y && lo.z <= b.z && a.z <= hi.z)
                return true;
        return false;
    };
    if (meets(shape.boundsMin, shape.boundsMax)) return true;
    if (slot >= colliders_.size() || !colliders_[slot]) return false;
    const btBroadphaseProxy* proxy = colliders_[slot]->object.getBroadphaseHandle();
    return proxy && meets(FromBt(proxy->m_aabbMin), FromBt(proxy->m_aabbMax));
}

// --- Queries ------------------------------------------------------------------------------------------

std::optional<RaycastHit> BulletBridge::Raycast(vec3 origin, vec3 dir, float maxDistance, uint32_t layerMask,
                                                bool hitTriggers) {
    // An endless ray is cut where it leaves the bounds of everything there is.
    btVector3 lo, hi;
    broadphase_->getBroadphaseAabb(lo, hi);
    vec3 centre = (FromBt(lo) + FromBt(hi)) * 0.5f;
    float reach = glm::length(origin - centre) + glm::length(FromBt(hi) - FromBt(lo)) * 0.5f + 1.0f;
    float length = std::min(maxDistance, reach);
    if (!(length > 0)) return std::nullopt;

    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
        const PhysicsState* physics = nullptr;
        uint32_t mask = 0;
        bool triggers = true;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            auto* tag = static_cast<const Tag*>(object->getUserPointer());
            if (!tag || tag->kind != Tag::ColliderObject) return false;
            const Collider* c = physics->proxies_[tag->slot].collider;
            if (!c || (c->isTrigger && !triggers)) return false;
            return (mask >> (physics->LayerOf(*c) & 31)) & 1u;
        }
    };
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    Callback cb(from, to);
    cb.physics = &physics_;
    cb.mask = layerMask;
    cb.triggers = hitTriggers;
    world_->rayTest(from, to, cb);
    if (!cb.hasHit()) return std::nullopt;
    auto* tag = static_cast<const Tag*>(cb.m_collisionObject->getUserPointer());
    RaycastHit hit;
    hit.collider = physics_.proxies_[tag->slot].collider;
    hit.distance = cb.m_closestHitFraction * length;
    hit.point = origin + dir * hit.distance;
    vec3 n = FromBt(cb.m_hitNormalWorld);
    float nl = glm::length(n);
    hit.normal = nl > 1e-6f ? n / nl : -dir;
    return hit;
}

} // namespace engine

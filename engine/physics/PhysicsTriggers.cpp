// The trigger pass of a physics step: which colliders moved, which pairs started and stopped
// overlapping, and the events that go out for them (see Physics.h for the rules).
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/internal/Prefetch.h"
#include "engine/physics/internal/BulletBridge.h"
#include "engine/physics/internal/OverlapTests.h"
#include "engine/physics/internal/PairKeys.h"
#include "engine/physics/internal/PhysicsState.h"

namespace engine {

namespace {

// The pair lists reserve ahead of need and double: a crowd larger than any before it reserves twice
// as many pairs, once, rather than a little more at each new peak.
// Never past `most` (the pair limit) unless the need itself is.
template <class List> void ReserveDoubled(List& list, size_t need, size_t most) {
    if (need > list.capacity())
        list.reserve(std::max(need, std::min(std::max(list.capacity() * 2, size_t(1024)), most)));
}

} // namespace

// --- Change tracking ------------------------------------------------------------------------------------

void PhysicsState::MarkMoved(uint32_t s) {
    if (!pairDirty_[s]) {
        pairDirty_[s] = kListed;
        moved_.push_back(s);
    } else if (pairDirty_[s] == kListedAndPlaced) {
        pairDirty_[s] = kListed; // the grid may not have what changed now
    }
    if (!segmentDirty_[s]) {
        segmentDirty_[s] = 1;
        segmentMoved_.push_back(s);
    }
}

void PhysicsState::MarkAllMoved() {
    for (uint32_t s = 0; s < hot_.size(); ++s)
        if (hot_[s].collider) MarkMoved(s);
}

void PhysicsState::Refresh(uint32_t s) {
    Hot& h = hot_[s];
    const Collider& c = *h.collider;
    vec3 center, size;
    if (h.kind == kBox) {
        const auto& box = static_cast<const BoxCollider&>(c);
        center = box.center;
        size = box.size;
    } else if (h.kind == kSphere) {
        const auto& sphere = static_cast<const SphereCollider&>(c);
        center = sphere.center;
        size = vec3(sphere.radius, 0, 0);
    } else {
        c.LocalShape(center, size);
    }
    const uint32_t stamp = h.transform->changeStamp();
    const bool moved =
        !h.shapeValid || h.stamp != stamp || !(h.localCenter == center) || !(h.localSize == size);
    const int objectLayer = h.object->layer();
    const int layer = objectLayer >= 0 && objectLayer < 32 ? objectLayer : 0; // as LayerOf
    if (!moved && layer == h.layer && c.isTrigger == h.trigger && c.attachedRigidbody_ == h.body) return;
    if (moved) {
        Proxy& p = proxies_[s];
        const WorldShape shape = c.ComputeWorldShape();
        KeepVolume(s, shape);
        ++p.version;
        h.stamp = stamp;
        h.localCenter = center;
        h.localSize = size;
        h.shapeValid = true;
        h.finite = IsFinite(shape);
        if (!p.bulletQueued) {
            p.bulletQueued = true;
            bulletDirty_.push_back(s);
        }
    }
    h.layer = static_cast<int16_t>(layer);
    h.trigger = c.isTrigger;
    h.body = c.attachedRigidbody_;
    WriteSide(s);
    MarkMoved(s);
    // Placed while the volume is at hand rather than in a second pass over every collider.
    PlaceInGrid(s);
    pairDirty_[s] = kListedAndPlaced;
}

// The objects a look reads live all over the heap: prefetch those of the collider a few slots on,
// so that their loads overlap. The change stamp walks up the tree, so the way up is prefetched in
// stages: the parent once the transform has had time to arrive, the grandparent once the parent has.
void PhysicsState::Prefetch(uint32_t s) const {
    constexpr uint32_t kPrefetchDistance = 8;
    const size_t count = hot_.size();
    if (s + kPrefetchDistance < count) {
        const Hot& ahead = hot_[s + kPrefetchDistance];
        if (ahead.collider) {
            Transform::PrefetchPose(ahead.transform);
            PrefetchLines(ahead.collider, 2); // the base's fields and the authored size
            __builtin_prefetch(ahead.object);
        }
    }
    if (s + kPrefetchDistance / 2 < count) {
        const Hot& ahead = hot_[s + kPrefetchDistance / 2];
        if (ahead.collider)
            if (const Transform* parent = ahead.transform->parent()) __builtin_prefetch(parent);
    }
    if (s + kPrefetchDistance / 4 < count) {
        const Hot& ahead = hot_[s + kPrefetchDistance / 4];
        if (ahead.collider)
            if (const Transform* parent = ahead.transform->parent())
                if (const Transform* grandparent = parent->parent()) __builtin_prefetch(grandparent);
    }
}

// What testing a pair reads of one side.
void PhysicsState::PrefetchPairSide(uint32_t s) const {
    __builtin_prefetch(&sides_[s]);
}

void PhysicsState::WriteSide(uint32_t s) {
    const Hot& h = hot_[s];
    PairSide& side = sides_[s];
    side.layer = static_cast<uint8_t>(h.layer >= 0 ? h.layer : 0);
    side.careful = h.sharesObject || h.body;
}

void PhysicsState::KeepVolume(uint32_t s, const WorldShape& shape) {
    PairSide& side = sides_[s];
    side.center = shape.center;
    for (int i = 0; i < 3; ++i) side.axis[i] = shape.axis[i];
    side.half = shape.half;
    side.kind = shape.kind;
    volumeBounds_[s] = {shape.boundsMin, shape.boundsMax};
}

WorldShape PhysicsState::VolumeOf(uint32_t s) const {
    const PairSide& side = sides_[s];
    WorldShape shape;
    shape.kind = static_cast<WorldShape::Kind>(side.kind);
    shape.center = side.center;
    for (int i = 0; i < 3; ++i) shape.axis[i] = side.axis[i];
    shape.half = side.half;
    shape.boundsMin = volumeBounds_[s].min;
    shape.boundsMax = volumeBounds_[s].max;
    return shape;
}

void PhysicsState::RefreshAll() {
    for (uint32_t s = 0; s < hot_.size(); ++s) {
        Prefetch(s);
        if (hot_[s].collider) Refresh(s);
    }
}

// --- Pairs ----------------------------------------------------------------------------------------------

bool PhysicsState::PairMayReport(const Hot& a, const Hot& b) const {
    if (a.object == b.object) return false;
    if (a.body && a.body == b.body) return false;
    return (layerMatrix_[a.layer] >> b.layer) & 1u;
}

// The quick answer from the two lines the test reads anyway; the hot lines only for colliders that
// share an object or sit on a body.
bool PhysicsState::SidesMayReport(uint32_t a, uint32_t b) const {
    const PairSide& x = sides_[a];
    const PairSide& y = sides_[b];
    if (x.careful || y.careful) return PairMayReport(hot_[a], hot_[b]);
    return (layerMatrix_[x.layer] >> y.layer) & 1u;
}

bool PhysicsState::SidesOverlap(uint32_t a, uint32_t b) const {
    return exact::OverlapOf(sides_[a], sides_[b]);
}

void PhysicsState::PlaceInGrid(uint32_t s) {
    const Hot& h = hot_[s];
    if (h.shapeValid && h.finite)
        grid_.Place(s, volumeBounds_[s].min, volumeBounds_[s].max, h.trigger);
    else
        grid_.Remove(s); // a pose that is not a number meets nothing
}

void PhysicsState::FindOverlaps() {
    // Every volume is taken afresh. Right after the simulation only colliders on a body can have
    // moved since they were last taken.
    const bool bodiesOnly = bodiesOnlySince_;
    bodiesOnlySince_ = false;
    for (uint32_t s = 0; s < hot_.size(); ++s) {
        if (!bodiesOnly) Prefetch(s);
        if (hot_[s].collider && (!bodiesOnly || hot_[s].body)) Refresh(s);
    }
    if (moved_.empty()) return; // nothing moved: every pair stays as it was

    // A repeat in the list (a slot freed and taken again) and free slots drop out.
    size_t kept = 0;
    for (uint32_t s : moved_) {
        if (pairDirty_[s] != kListed && pairDirty_[s] != kListedAndPlaced) continue;
        if (!hot_[s].collider) {
            pairDirty_[s] = kClean;
            continue;
        }
        if (pairDirty_[s] == kListed) PlaceInGrid(s);
        pairDirty_[s] = kHandling;
        moved_[kept++] = s;
    }
    moved_.resize(kept);

    // Test every pair while more than half of the colliders move; go back to asking around the
    // moved ones below a third.
    if (testingAll_)
        testingAll_ = moved_.size() * 3 >= colliderCount_;
    else
        testingAll_ = moved_.size() * 2 > colliderCount_;
    overlapping_.clear();
    ReserveDoubled(overlapping_, std::min(pairs_.size(), pairLimit_), pairLimit_);
    bool cut = false;
    auto test = [&](uint32_t a, uint32_t b) {
        if (!SidesMayReport(a, b) || !SidesOverlap(a, b)) return;
        if (overlapping_.size() >= pairLimit_) {
            cut = true;
            return;
        }
        overlapping_.push_back(PairKey(a, b));
    };
    if (testingAll_) {
        // The pairs come out of the grid in no order of slots, so their colliders are scattered
        // over memory: list them first, then test them while prefetching those a few pairs on.
        const size_t n = grid_.CollectAllPairs(candidates_, pairLimit_, &cut);
        constexpr size_t kPrefetchDistance = 16;
        for (size_t i = 0; i < n; ++i) {
            if (i + kPrefetchDistance < n) {
                auto [a, b] = candidates_[i + kPrefetchDistance];
                PrefetchPairSide(a);
                PrefetchPairSide(b);
            }
            test(candidates_[i].first, candidates_[i].second);
        }
    } else {
        // Only pairs with a moved side can have changed.
        for (uint32_t m : moved_)
            grid_.VisitNear(
                m, [&](uint32_t other) { return pairDirty_[other] != kClean; },
                [&](uint32_t other) { test(m, other); });
    }
    SortPairKeys(overlapping_, static_cast<uint32_t>(hot_.size()), sortScratch_);
    // Still driving on open ground is the common case: no pair to add or take away.
    bool mayChange = testingAll_ || !overlapping_.empty();
    for (size_t i = 0; i < moved_.size() && !mayChange; ++i) mayChange = pairCount_[moved_[i]] > 0;
    if (mayChange) MergePairs(testingAll_, cut);
    for (uint32_t m : moved_) pairDirty_[m] = kClean;
    moved_.clear();
    if (cut) {
        ++stepsOverPairLimit_;
        if (!overPairLimit_)
            log::Error(
                "physics: more than {} trigger pairs overlap at once (colliders piled up in one place? "
                "a layer that meets itself?); the pairs beyond are not reported",
                pairLimit_);
    }
    overPairLimit_ = cut;
}

size_t PhysicsState::PairStorage() const {
    return candidates_.capacity() + overlapping_.capacity() + sortScratch_.capacity() + pairs_.capacity() +
           nextPairs_.capacity() + leaving_.capacity() + entering_.capacity();
}

void Physics::SetTriggerPairLimit(size_t pairs) {
    state_->pairLimit_ = std::max<size_t>(pairs, 1);
}

size_t Physics::triggerPairLimit() const {
    return state_->pairLimit_;
}

int64_t Physics::stepsOverPairLimit() const {
    return state_->stepsOverPairLimit_;
}

size_t Physics::pairStorage() const {
    return state_->PairStorage();
}

// Merges the pairs found now into the pairs of the last step: a pair that was tested (every pair
// after every pair was tested, else those with a moved side) stays if it was found again and has left
// otherwise; a pair of two still colliders stays; a pair found only now has just entered.
void PhysicsState::MergePairs(bool everyPairTested, bool& cut) {
    nextPairs_.clear();
    leaving_.clear();
    entering_.clear();
    const size_t most = std::min(pairs_.size() + overlapping_.size(), pairLimit_);
    ReserveDoubled(nextPairs_, most, pairLimit_);
    ReserveDoubled(pairs_, most, pairLimit_); // the two lists change places below
    ReserveDoubled(leaving_, pairs_.size(), pairLimit_);
    ReserveDoubled(entering_, overlapping_.size(), pairLimit_);
    // At the limit a pair found again leaves, and a new one is not taken.
    auto full = [&] {
        if (nextPairs_.size() < pairLimit_) return false;
        cut = true;
        return true;
    };
    size_t o = 0, n = 0;
    while (o < pairs_.size() || n < overlapping_.size()) {
        if (n == overlapping_.size() || (o < pairs_.size() && pairs_[o].Key() < overlapping_[n])) {
            const PairState& p = pairs_[o++];
            if (!everyPairTested && pairDirty_[p.a] == kClean && pairDirty_[p.b] == kClean && !full()) {
                nextPairs_.push_back(p);
                continue;
            }
            leaving_.push_back(p);
            --pairCount_[p.a];
            --pairCount_[p.b];
        } else if (o == pairs_.size() || overlapping_[n] < pairs_[o].Key()) {
            if (full()) {
                ++n;
                continue;
            }
            PairState p;
            p.a = uint32_t(overlapping_[n] >> 32);
            p.b = uint32_t(overlapping_[n] & 0xffffffffu);
            entering_.push_back(static_cast<uint32_t>(nextPairs_.size()));
            nextPairs_.push_back(p);
            ++pairCount_[p.a];
            ++pairCount_[p.b];
            ++n;
        } else if (full()) {
            const PairState& p = pairs_[o++];
            leaving_.push_back(p);
            --pairCount_[p.a];
            --pairCount_[p.b];
            ++n;
        } else {
            nextPairs_.push_back(pairs_[o++]);
            ++n;
        }
    }
    pairs_.swap(nextPairs_);
}

// --- Events ---------------------------------------------------------------------------------------------

void PhysicsState::SendEvents() {
    sending_ = true;
    // Neither list grows while events go out: a collider that leaves in a handler only marks its
    // pairs gone, and new colliders wait for the next step.
    for (size_t i = 0; i < leaving_.size(); ++i) {
        if (leaving_[i].gone) continue;
        leaving_[i].gone = true;
        Ref<Collider> a(hot_[leaving_[i].a].collider), b(hot_[leaving_[i].b].collider);
        Deliver(a, b, Event::Exit);
        Deliver(b, a, Event::Exit);
    }
    size_t nextEntering = 0;
    for (size_t i = 0; i < pairs_.size(); ++i) {
        // While nobody anywhere listens for Stay (asked again after every handler), only the pairs
        // that just started have news.
        if (world_.LiveWithHook(kHookTriggerStay) == 0) {
            while (nextEntering < entering_.size() && entering_[nextEntering] < i) ++nextEntering;
            if (nextEntering == entering_.size()) break;
            i = entering_[nextEntering];
        }
        if (pairs_[i].gone) continue;
        bool enter = !pairs_[i].announced;
        // Most pairs are only staying and nobody listens for that: check before taking handles.
        if (!enter && !WantsStay(pairs_[i].a) && !WantsStay(pairs_[i].b)) continue;
        Ref<Collider> a(hot_[pairs_[i].a].collider), b(hot_[pairs_[i].b].collider);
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
    entering_.clear();
    if (goneWhileSending_)
        pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [](const PairState& p) { return p.gone; }),
                     pairs_.end());
    goneWhileSending_ = false;
}

void PhysicsState::Deliver(const Ref<Collider>& self, const Ref<Collider>& other, Event event) {
    Collider* s = self.Get();
    if (!s || !other) return;
    GameObject& object = s->gameObject();
    Rigidbody* body = s->attachedRigidbody();
    Ref<GameObject> bodyObject(body && &body->gameObject() != &object ? &body->gameObject() : nullptr);
    DeliverToObject(object, self, other, event);
    if (GameObject* o = bodyObject.Get()) DeliverToObject(*o, self, other, event);
}

bool PhysicsState::Listens(const GameObject& object, uint32_t hook) {
    for (const Component* c : object.components())
        if ((c->hooks() & hook) && c->isActiveAndEnabled()) return true;
    return false;
}

// Remembered until some component anywhere comes or goes, is switched, or its object is shown or
// hidden: in a quiet battle a pair that only stays costs a look at two flags.
bool PhysicsState::WantsStay(uint32_t s) {
    const Hot& h = hot_[s];
    if (!h.collider) return false;
    StayCache& cache = stay_[s];
    const uint64_t epoch = world_.liveChanges() + 1; // 0: never looked up
    if (cache.epoch == epoch) return cache.wants;
    cache.epoch = epoch;
    cache.wants = Listens(*h.object, kHookTriggerStay) || (h.body && &h.body->gameObject() != h.object &&
                                                           Listens(h.body->gameObject(), kHookTriggerStay));
    return cache.wants;
}

void PhysicsState::DeliverToObject(GameObject& object, const Ref<Collider>& self, const Ref<Collider>& other,
                                   Event event) {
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
        case Event::Enter:
            c->OnTriggerEnter(o);
            break;
        case Event::Stay:
            c->OnTriggerStay(o);
            break;
        case Event::Exit:
            c->OnTriggerExit(o);
            break;
        }
    }
}

} // namespace engine

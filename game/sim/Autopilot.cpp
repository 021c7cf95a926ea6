#include "game/sim/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/airship/BombLoader.h"
#include "game/airship/PlayerController.h"
#include "game/bunkers/BunkerController.h"
#include "game/enemies/PathFollower.h"
#include "game/enemies/RoadPath.h"
#include "game/enemies/TargetController.h"
#include "game/front/RoadBase.h"
#include "game/props/HelicopterTrigger.h"
#include "game/roads/KillerTrigger.h"
#include "game/sim/PilotSight.h"
#include "game/state/GameManager.h"
#include "game/structures/BuidlingController.h"

using engine::vec2;
using engine::vec3;

namespace {

// Whether the segment a-b crosses the rectangle (slab test).
bool SegmentHitsBox(vec2 a, vec2 b, vec2 lo, vec2 hi) {
    float t0 = 0, t1 = 1;
    vec2 d = b - a;
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(d[axis]) < 1e-6f) {
            if (a[axis] < lo[axis] || a[axis] > hi[axis]) return false;
            continue;
        }
        float u = (lo[axis] - a[axis]) / d[axis], v = (hi[axis] - a[axis]) / d[axis];
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        if (t0 > t1) return false;
    }
    return true;
}

vec2 Rotate(vec2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// A box collider's footprint seen from above, in world space.
void Footprint(const engine::Collider& collider, vec2& lo, vec2& hi) {
    vec3 center, size;
    collider.LocalShape(center, size);
    if (dynamic_cast<const engine::SphereCollider*>(&collider)) size = vec3(size.x * 2);
    const engine::Transform& t = collider.transform();
    lo = {1e30f, 1e30f}, hi = {-1e30f, -1e30f};
    for (int corner = 0; corner < 8; ++corner) {
        vec3 local = center + vec3((corner & 1 ? 0.5f : -0.5f) * size.x, (corner & 2 ? 0.5f : -0.5f) * size.y,
                                   (corner & 4 ? 0.5f : -0.5f) * size.z);
        vec2 p = Flat(t.TransformPoint(local));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
}

// How far the airship's hull reaches from its centre whichever way it heads: the volumes react to
// its "Player" collider, not to its centre.
float HullReach(const PlayerController& ship, std::vector<engine::Collider*>& colliders) {
    colliders.clear();
    ship.gameObject().GetComponentsInChildren(colliders);
    float reach = 0;
    for (engine::Collider* collider : colliders) {
        if (!collider->gameObject().CompareTag("Player")) continue;
        vec3 center, size;
        collider->LocalShape(center, size);
        if (dynamic_cast<engine::SphereCollider*>(collider)) size = vec3(size.x * 2);
        vec3 scale = collider->transform().lossyScale();
        reach = std::max(reach, glm::length(vec2(center.x, center.z)) +
                                    0.5f * glm::length(vec2(size.x * scale.x, size.z * scale.z)));
    }
    return reach;
}

// Whether the target is still on the front line's list.
bool Standing(const engine::Transform* target) {
    RoadBase* front = RoadBase::instance.Get();
    return target && front &&
           std::any_of(front->targets.begin(), front->targets.end(),
                       [&](const engine::Ref<engine::Transform>& t) { return t.Get() == target; });
}

} // namespace

// Killer volumes end the level; the rescue helicopter's pick-up, until it has fired, takes the
// airship onto its rope for good. Both are kept out of, with the hull's reach and some clearance.
void AutoPilot::FindNoFlyAreas(engine::World& world, const PlayerController& ship) {
    noFly_.clear();
    std::vector<engine::Collider*>& colliders = colliders_;
    float margin = HullReach(ship, colliders) + clearance;
    auto add = [&](engine::Component& volume) {
        colliders.clear();
        volume.gameObject().GetComponents(colliders);
        for (engine::Collider* collider : colliders) {
            vec2 lo, hi;
            Footprint(*collider, lo, hi);
            noFly_.push_back({lo - vec2(margin), hi + vec2(margin)});
        }
    };
    // Looked for again every half second: the lists keep their capacity between looks.
    killers_.clear();
    pickUps_.clear();
    for (engine::GameObject* root : world.roots()) {
        root->GetComponentsInChildren(killers_);
        root->GetComponentsInChildren(pickUps_);
    }
    for (KillerTrigger* killer : killers_) add(*killer);
    for (HelicopterTrigger* pickUp : pickUps_)
        if (!pickUp->treiggerd) add(*pickUp);
}

bool AutoPilot::Blocked(vec2 from, vec2 to) const {
    if (!OverGround(from + (to - from) * 0.5f)) return true;
    return std::any_of(noFly_.begin(), noFly_.end(),
                       [&](const Area& k) { return SegmentHitsBox(from, to, k.min, k.max); });
}

// The airship stops dead where its ground ray finds no walking layer: it must never fly there.
bool AutoPilot::OverGround(vec2 p) const {
    engine::Physics* physics = engine::Physics::Current();
    if (!physics || walkingLayers_ == 0) return true;
    return physics->Raycast(vec3(p.x, height_, p.y), vec3(0, -1, 0), engine::kInfinity, walkingLayers_)
        .has_value();
}

// A goal beyond the ground comes back along the way toward the airship until there is ground.
vec2 AutoPilot::OnGround(vec2 goal, vec2 here) const {
    vec2 back = here - goal;
    float length = glm::length(back);
    if (OverGround(goal) || length < 1e-3f) return goal;
    for (float d = 2; d < length; d += 2)
        if (vec2 p = goal + back * (d / length); OverGround(p)) return p;
    return here;
}

// A goal inside a no-fly area moves just past the area's nearest edge.
vec2 AutoPilot::OutsideNoFly(vec2 p) const {
    for (const Area& k : noFly_) {
        if (p.x <= k.min.x || p.x >= k.max.x || p.y <= k.min.y || p.y >= k.max.y) continue;
        float left = p.x - k.min.x, right = k.max.x - p.x, down = p.y - k.min.y, up = k.max.y - p.y;
        float best = std::min({left, right, down, up});
        if (best == left)
            p.x = k.min.x - 0.1f;
        else if (best == right)
            p.x = k.max.x + 0.1f;
        else if (best == down)
            p.y = k.min.y - 0.1f;
        else
            p.y = k.max.y + 0.1f;
    }
    return p;
}

// The nearest standing target; ties go to the earlier one, as the turret's own search does.
engine::Transform* AutoPilot::NearestTarget(vec2 from, vec2& at) const {
    RoadBase* front = RoadBase::instance.Get();
    if (!front) return nullptr;
    float best = 1e30f;
    engine::Transform* nearest = nullptr;
    for (const engine::Ref<engine::Transform>& target : front->targets) {
        if (!target) continue;
        vec2 p = Flat(target->position());
        float d = glm::length(p - from);
        if (d < best) best = d, at = p, nearest = target.Get();
    }
    return nearest;
}

// How long a unit driving to the home base has before it reaches its road's end, where it costs a
// life: a very large number for anything else (a standing target, a unit on a looping road).
float AutoPilot::SecondsToRoadEnd(const engine::Transform& target) const {
    auto* unit = target.gameObject().GetComponent<TargetController>();
    PathFollower* follower = unit && !unit->isDead ? unit->pathFollower.Get() : nullptr;
    if (!follower || follower->Stop || follower->speed <= 0 || !follower->path ||
        follower->endOfPathInstruction != EndOfPathInstruction::Stop)
        return kNever;
    // A unit still waiting to set off is counted as driving already: it is never later than that.
    return std::max(0.0f, follower->path->length() - follower->distanceTravelled) / follower->speed;
}

// Where the airship meets a target, and how soon. A unit driving along its road is met ahead, at
// the first point of the road that the airship reaches no later than the unit does; one that will
// reach its road's end first is met there.
AutoPilot::Meeting AutoPilot::Meet(const engine::Transform& target, vec2 here, float speed) const {
    vec2 now = Flat(target.position());
    Meeting m{now, std::max(0.0f, glm::length(now - here) - reachRadius) / speed};
    auto* unit = target.gameObject().GetComponent<TargetController>();
    PathFollower* follower = unit ? unit->pathFollower.Get() : nullptr;
    if (!follower || !follower->enabled() || follower->Stop || follower->speed == 0 || !follower->path)
        return m;
    const RoadPath& road = *follower->path;
    float toEnd = std::min(SecondsToRoadEnd(target), lookAheadSeconds);
    constexpr float kStep = 0.5f;
    for (float t = 0;; t += kStep) {
        bool last = t >= toEnd;
        if (last) t = toEnd;
        vec2 p = Flat(road.GetPointAtDistance(follower->distanceTravelled + follower->speed * t,
                                              follower->endOfPathInstruction));
        float flight = std::max(0.0f, glm::length(p - here) - reachRadius) / speed;
        if (flight <= t) return {p, t};
        if (last) {
            // At its road's end it stops: met there, after it has got through.
            if (toEnd < lookAheadSeconds) return {p, flight};
            break;
        }
    }
    // Too fast to be met within the look-ahead: follow it and let the turret try.
    m.seconds = lookAheadSeconds + glm::length(now - here) / speed;
    return m;
}

// The target to make for: the one the airship can be over soonest, where a unit on its way to the
// home base counts as sooner by every second it leaves less than `defendSlack` between the meeting
// and its road's end: every one that gets through costs a life, and the one nearest its end matters
// most. One that cannot be met before it gets through is no sooner than any other. Ties go to the
// earlier one, as the front line's own search does.
engine::Transform* AutoPilot::SoonestTarget(vec2 here, float speed) const {
    RoadBase* front = RoadBase::instance.Get();
    if (!front) return nullptr;
    float best = 1e30f;
    engine::Transform* soonest = nullptr;
    for (const engine::Ref<engine::Transform>& target : front->targets) {
        if (!target) continue;
        Meeting m = Meet(*target, here, speed);
        // One that cannot be hovered over (in a no-fly area) waits until everything else is done.
        bool reachable = glm::length(OutsideNoFly(m.at) - m.at) <= reachRadius;
        if (!reachable) m.seconds += 2 * lookAheadSeconds;
        float toEnd = SecondsToRoadEnd(*target);
        float cost = m.seconds;
        if (reachable && toEnd < kNever && m.seconds <= toEnd)
            cost -= std::max(0.0f, defendSlack - (toEnd - m.seconds));
        if (cost < best) best = cost, soonest = target.Get();
    }
    return soonest;
}

vec2 AutoPilot::Steer(vec2 here, vec2 goal, float speed) {
    vec2 delta = goal - here;
    vec2 stick = delta / (speed * arriveSeconds);
    float length = glm::length(stick);
    if (length > 1) stick /= length, length = 1;
    if (length < 1e-3f) return {0, 0};
    // Feelers: the straight way first, then ever wider turns to either side.
    float reach = speed * 0.6f + 1;
    vec2 direction = stick / length;
    // Once a way round is chosen the pilot keeps to that side until the straight way is clear, or
    // it would dither in front of a volume that lies square across its path.
    float feeler = std::min(reach, glm::length(delta) + 1);
    if (!Blocked(here, here + direction * feeler)) {
        side_ = 0;
        return stick;
    }
    for (int side : {side_ == 0 ? 1 : side_, side_ == 0 ? -1 : -side_}) {
        for (int turn = 1; turn <= 12; ++turn) {
            vec2 d = Rotate(direction, static_cast<float>(side * turn) * 0.2618f); // 15 degrees a turn
            if (!Blocked(here, here + d * feeler)) {
                side_ = side;
                return d * std::max(length, 0.5f);
            }
        }
    }
    // Boxed in (or already inside a margin): back away from the nearest area's centre.
    for (const Area& k : noFly_) {
        vec2 center = (k.min + k.max) * 0.5f;
        if (here.x > k.min.x && here.x < k.max.x && here.y > k.min.y && here.y < k.max.y) {
            vec2 away = here - center;
            return glm::length(away) > 1e-3f ? glm::normalize(away) : vec2(1, 0);
        }
    }
    return {0, 0};
}

vec2 AutoPilot::Stick(engine::World& world, int64_t step) {
    PlayerController* ship = PlayerController::instance.Get();
    if (!ship || ship->isDead || LevelOver()) return {0, 0};
    // Volumes appear with the layout and rarely move: look again twice a second.
    if (step - noFlyFoundAt_ >= 25) {
        FindNoFlyAreas(world, *ship);
        noFlyFoundAt_ = step;
    }
    vec2 here = Flat(ship->transform().position());
    height_ = ship->transform().position().y + 1;
    walkingLayers_ = static_cast<uint32_t>(ship->walkingLayers);
    if (ship->canMove) lastOverGround_ = here, hasOverGround_ = true;
    // Off the ground the airship cannot move, but the stick still turns its heading, and with it
    // the ground sight: point it back to where there was ground.
    if (!ship->canMove && hasOverGround_ && glm::length(lastOverGround_ - here) > 1e-3f)
        return glm::normalize(lastOverGround_ - here);
    float speed = std::max(ship->playerSpeed, 0.1f);
    // The choice is looked at again five times a second, or at once when the target falls.
    if (!Standing(aim_.Get()) || step - targetChosenAt_ >= 10) {
        aim_ = SoonestTarget(here, speed);
        targetChosenAt_ = step;
    }
    if (!aim_) return {0, 0};
    goal_ = OnGround(OutsideNoFly(Meet(*aim_, here, speed).at), here);
    stick_ = Steer(here, goal_, speed);
    return stick_;
}

bool AutoPilot::PressBigBomb(engine::World&, int64_t) {
    BombLoader* loader = BombLoader::instance.Get();
    PlayerController* ship = PlayerController::instance.Get();
    if (!loader || !ship || ship->isDead || LevelOver()) return false;
    engine::ui::Button* button = loader->_Button.Get();
    if (!button || !button->interactable || !button->isActiveAndEnabled()) return false;
    vec2 here = Flat(ship->transform().position()), target;
    return NearestTarget(here, target) && glm::length(target - here) <= bigBombRange;
}

std::string AutoPilot::Intent() const {
    if (!Standing(aim_.Get())) return {};
    float health = -1;
    engine::GameObject& target = aim_->gameObject();
    if (auto* unit = target.GetComponent<TargetController>())
        health = unit->health;
    else if (auto* bunker = target.GetComponent<BunkerController>())
        health = bunker->health;
    else if (auto* building = target.GetComponent<BuidlingController>())
        health = static_cast<float>(building->Health);
    char line[200];
    vec3 p = aim_->position();
    std::snprintf(line, sizeof line,
                  "making for %s (health %.0f) at (%.1f %.1f %.1f) via (%.1f %.1f), stick (%.2f %.2f)",
                  target.name().c_str(), health, p.x, p.y, p.z, goal_.x, goal_.y, stick_.x, stick_.y);
    return line;
}

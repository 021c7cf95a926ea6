#include "game/sim/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/airship/BombLoader.h"
#include "game/airship/PlayerController.h"
#include "game/front/RoadBase.h"
#include "game/roads/KillerTrigger.h"
#include "game/state/GameManager.h"

using engine::vec2;
using engine::vec3;

namespace {

vec2 Flat(vec3 p) {
    return {p.x, p.z};
}

bool LevelOver() {
    GameManager* game = GameManager::instance.Get();
    return game && (game->HasWon() || game->HasLost());
}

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

} // namespace

void AutoPilot::FindKillers(engine::World& world) {
    killers_.clear();
    std::vector<engine::Collider*> colliders;
    for (KillerTrigger* killer : world.FindObjectsOfType<KillerTrigger>()) {
        colliders.clear();
        killer->gameObject().GetComponents(colliders);
        for (engine::Collider* collider : colliders) {
            vec3 center, size;
            collider->LocalShape(center, size);
            if (dynamic_cast<engine::SphereCollider*>(collider)) size = vec3(size.x * 2);
            const engine::Transform& t = killer->transform();
            vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
            for (int corner = 0; corner < 8; ++corner) {
                vec3 local =
                    center + vec3((corner & 1 ? 0.5f : -0.5f) * size.x, (corner & 2 ? 0.5f : -0.5f) * size.y,
                                  (corner & 4 ? 0.5f : -0.5f) * size.z);
                vec2 p = Flat(t.TransformPoint(local));
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            killers_.push_back({lo - vec2(killerMargin), hi + vec2(killerMargin)});
        }
    }
}

bool AutoPilot::Blocked(vec2 from, vec2 to) const {
    if (!OverGround(from + (to - from) * 0.5f)) return true;
    return std::any_of(killers_.begin(), killers_.end(),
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

// A goal inside a killer volume's margin moves to the nearest edge of that margin.
vec2 AutoPilot::OutsideKillers(vec2 p) const {
    for (const Area& k : killers_) {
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
bool AutoPilot::NearestTarget(vec2 from, vec2& at) const {
    RoadBase* front = RoadBase::instance.Get();
    if (!front) return false;
    float best = 1e30f;
    for (const engine::Ref<engine::Transform>& target : front->targets) {
        if (!target) continue;
        vec2 p = Flat(target->position());
        float d = glm::length(p - from);
        if (d < best) best = d, at = p;
    }
    return best < 1e30f;
}

vec2 AutoPilot::Stick(engine::World& world, int64_t step) {
    PlayerController* ship = PlayerController::instance.Get();
    if (!ship || ship->isDead || LevelOver()) return {0, 0};
    // Volumes appear with the layout and rarely move: look again twice a second.
    if (step - killersFoundAt_ >= 25) {
        FindKillers(world);
        killersFoundAt_ = step;
    }
    vec2 here = Flat(ship->transform().position());
    height_ = ship->transform().position().y + 1;
    walkingLayers_ = static_cast<uint32_t>(ship->walkingLayers);
    if (ship->canMove) lastOverGround_ = here, hasOverGround_ = true;
    // Off the ground the airship cannot move, but the stick still turns its heading, and with it
    // the ground sight: point it back to where there was ground.
    if (!ship->canMove && hasOverGround_ && glm::length(lastOverGround_ - here) > 1e-3f)
        return glm::normalize(lastOverGround_ - here);
    vec2 goal;
    if (!NearestTarget(here, goal)) return {0, 0};
    goal = OnGround(OutsideKillers(goal), here);
    vec2 delta = goal - here;
    float speed = std::max(ship->playerSpeed, 0.1f);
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
    // Boxed in (or already inside a margin): back away from the nearest volume's centre.
    for (const Area& k : killers_) {
        vec2 center = (k.min + k.max) * 0.5f;
        if (here.x > k.min.x && here.x < k.max.x && here.y > k.min.y && here.y < k.max.y) {
            vec2 away = here - center;
            return glm::length(away) > 1e-3f ? glm::normalize(away) : vec2(1, 0);
        }
    }
    return {0, 0};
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

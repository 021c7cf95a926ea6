/*
 * Limits a requested planar velocity to a rectangle around the level. Steer measures the rectangle
 * on first need, then treats x and z independently. Once measured, it is kept even if the objects
 * later move or fall.
 */
#include "game/airship/WorldEdge.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "game/base/BaseBuildlings.h"
#include "game/front/RoadBase.h"
#include "game/roads/EndOfPathController.h"
#include "game/structures/DamagableBuilding.h"

SKY_REGISTER_COMPONENT(WorldEdge) {
    r.Field("margin", &WorldEdge::margin);
    r.Field("softZone", &WorldEdge::softZone);
    r.Field("returnSpeed", &WorldEdge::returnSpeed);
}

// The area is measured once, as soon as the level's front line has registered its targets.
bool WorldEdge::Measure() {
    RoadBase* front = RoadBase::instance.Get();
    // Until the front has targets, Steer passes the velocity through unchanged and tries again on
    // its next call.
    if (!front || front->targets.empty()) return false;
    engine::vec3 p = transform().position();
    // Starting from the airship's own position, not zero, keeps the world origin from stretching
    // the area.
    min_ = max_ = {p.x, p.z};
    auto take = [&](engine::vec3 q) {
        min_ = glm::min(min_, engine::vec2(q.x, q.z));
        max_ = glm::max(max_, engine::vec2(q.x, q.z));
    };
    for (const auto& t : front->targets)
        if (t) take(t->position());
    if (BaseBuildlings* base = BaseBuildlings::instance.Get())
        for (const auto& b : base->damagableBuildings)
            if (b) take(b->transform().position());
    for (EndOfPathController* end : engine::World::Current().FindObjectsOfType<EndOfPathController>())
        take(end->transform().position());
    min_ -= engine::vec2(margin, margin);
    max_ += engine::vec2(margin, margin);
    hasArea_ = true;
    return true;
}

engine::vec3 WorldEdge::Steer(engine::vec3 position, engine::vec3 planar) {
    if (!hasArea_ && !Measure()) return planar;
    auto axis = [&](float at, float lo, float hi, float v) {
        // With softZone 18 and returnSpeed 8, being 9 units outside gives 8 * (0.5 + 0.3) = 6.4
        // inward. Taking the minimum keeps a stick that already pulls inward faster.
        if (at > hi) return std::min(v, -returnSpeed * std::min(1.0f, (at - hi) / softZone + 0.3f));
        if (at < lo) return std::max(v, returnSpeed * std::min(1.0f, (lo - at) / softZone + 0.3f));
        // The floor avoids dividing by zero when softZone is 0. Only outward motion fades: 9 units
        // inside an 18-unit zone it is halved.
        float zone = std::max(softZone, 1e-3f);
        if (v > 0 && at > hi - zone) return v * std::clamp((hi - at) / zone, 0.0f, 1.0f);
        if (v < 0 && at < lo + zone) return v * std::clamp((at - lo) / zone, 0.0f, 1.0f);
        return v;
    };
    planar.x = axis(position.x, min_.x, max_.x, planar.x);
    planar.z = axis(position.z, min_.y, max_.y, planar.z);
    return planar;
}

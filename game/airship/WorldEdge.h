#pragma once
// Keeps the airship over the battlefield: the level's targets, its base and the ends of its roads,
// with room around them. Near the edge the stick's pull outward fades away, and an airship past it is
// drawn gently back, so it never drifts off into empty plain.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class WorldEdge : public engine::Component {
public:
    float margin = 30;     // world units of room around the level's outermost objects
    float softZone = 18;   // the stick's outward pull fades over this last stretch
    float returnSpeed = 8; // world units a second, back over the edge from beyond it

    // The planar velocity the stick asks for, from `position`, made to respect the edge.
    engine::vec3 Steer(engine::vec3 position, engine::vec3 planar);
    bool HasArea() const { return hasArea_; }
    engine::vec2 areaMin() const { return min_; }
    engine::vec2 areaMax() const { return max_; }

private:
    bool Measure();
    bool hasArea_ = false;
    engine::vec2 min_{0, 0}, max_{0, 0};
};

#pragma once
// Turning a barrel a fraction of the way toward a point each frame, as enemy units and bunker slots
// aim at the airship. The aim remembers its last turn: while neither the barrel, its parent nor
// the point has moved since, the turn would come out the same to the bit, so it is skipped (a
// bunker facing a hovering airship, or a parked tank, costs a few comparisons).

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class BarrelAim {
public:
    void Turn(engine::Transform& barrel, engine::vec3 target, float t);

private:
    bool valid_ = false;
    engine::vec3 from_{0, 0, 0}; // the barrel's position and the point when look_ was worked out
    engine::vec3 to_{0, 0, 0};
    engine::quat look_{1, 0, 0, 0};
    // The last turn: what it started from, under which parent, and the local rotation it gave.
    const engine::Transform* parent_ = nullptr;
    engine::quat parentRotation_{1, 0, 0, 0};
    engine::quat start_{1, 0, 0, 0};
    float t_ = 0;
    engine::quat result_{1, 0, 0, 0};
};

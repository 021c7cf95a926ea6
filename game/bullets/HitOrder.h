#pragma once
// The order in which a bomb or a projectile damages what it touches: of the target parts an object
// carries, only the first one still standing is hit - a building, then an enemy unit, then a
// bunker, then a gas tank.

#include "engine/core/GameObject.h"

class BuidlingController;
class TargetController;
class BunkerController;
class GasTank;

// The four kinds of target an object may carry (any of them may be missing).
struct TargetParts {
    BuidlingController* building = nullptr;
    TargetController* unit = nullptr;
    BunkerController* bunker = nullptr;
    GasTank* gasTank = nullptr;
    bool any() const { return building || unit || bunker || gasTank; }
    bool anyStanding() const;
};
TargetParts FindTargetParts(const engine::GameObject& object);

// The damage a hit deals to each kind.
struct HitDamages {
    float building = 0;
    float unit = 0;
    float bunker = 0;
    float gasTank = 0;
};

struct HitOutcome {
    bool hit = false;       // a standing part was hit
    bool destroyed = false; // and the hit destroyed it
};
HitOutcome HitFirstStanding(const engine::GameObject& object, const HitDamages& damages);

#pragma once
// The autopilot: flies the airship through the stick alone, as a finger would, to the nearest
// target still standing on the front line, hovering over it while the sight drops the bombs; it
// keeps clear of killer volumes and over the ground it may fly above (a flying target beyond the
// ground is fought from its edge, within the turret's reach), and presses the big-bomb button when the bomb
// is ready and a target is below.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "game/sim/SimPilot.h"

class AutoPilot final : public SimPilot {
public:
    float arriveSeconds = 0.3f; // the stick eases off this long before reaching the target
    float killerMargin = 3;     // clearance kept around a killer volume, world units
    float bigBombRange = 4;     // a target this close below is worth the big bomb

    engine::vec2 Stick(engine::World& world, int64_t step) override;
    bool PressBigBomb(engine::World& world, int64_t frame) override;

private:
    struct Area {
        engine::vec2 min, max; // a killer volume seen from above, grown by the margin
    };
    void FindKillers(engine::World& world);
    bool Blocked(engine::vec2 from, engine::vec2 to) const;
    engine::vec2 OutsideKillers(engine::vec2 point) const;
    bool OverGround(engine::vec2 point) const;
    engine::vec2 OnGround(engine::vec2 goal, engine::vec2 here) const;
    bool NearestTarget(engine::vec2 from, engine::vec2& at) const;

    std::vector<Area> killers_;
    int64_t killersFoundAt_ = -1000;
    int side_ = 0;
    float height_ = 0;           // the airship's height, where ground probes start
    uint32_t walkingLayers_ = 0; // the layers the airship may fly over
    engine::vec2 lastOverGround_{0, 0};
    bool hasOverGround_ = false; // the side of the way round a volume: 1 left, -1 right, 0 none
};

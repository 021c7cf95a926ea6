#pragma once
// The autopilot: flies the airship through the stick alone, as a finger would, to the target on
// the front line it can reach soonest, hovering over it while the sight drops the bombs. A unit
// on the move is met where its road will bring it (and waited for there) rather than chased; one
// about to reach the home base is made for first, since each that gets through costs a life. It
// keeps clear of killer volumes and of the rescue helicopter's pick-up, stays over the ground it
// may fly above (a goal beyond the ground or inside a no-fly area is flown to from its edge), and
// presses the big-bomb button when the bomb is ready and a target is below.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/sim/SimPilot.h"

class HelicopterTrigger;
class KillerTrigger;
class PlayerController;
namespace engine {
class Collider;
}

class AutoPilot final : public SimPilot {
public:
    float arriveSeconds = 0.3f;   // the stick eases off this long before reaching the goal
    float clearance = 2;          // kept between the airship's hull and a no-fly area, world units
    float bigBombRange = 4;       // a target this close below is worth the big bomb
    float reachRadius = 3;        // this close above a target the sight has it
    float lookAheadSeconds = 100; // how far ahead a moving unit's road is searched for a meeting point
    // A unit on its way to the home base that leaves less spare time than this between the meeting
    // and its road's end is made for sooner, by every second short of it.
    float defendSlack = 45;
    float defendSeconds = 15; // such a unit is waited for where its road leaves it this long to go

    engine::vec2 Stick(engine::World& world, int64_t step) override;
    bool PressBigBomb(engine::World& world, int64_t frame) override;
    std::string Intent() const override;

private:
    struct Area {
        engine::vec2 min, max; // a no-fly volume seen from above, grown by the hull and the clearance
    };
    struct Meeting {
        engine::vec2 at{0, 0}; // where the airship should be
        float seconds = 0;     // how long until it and the target are both there
    };

    // --- No-fly areas and ground ------------------------------------------------------------------
    void FindNoFlyAreas(engine::World& world, const PlayerController& ship);
    bool Blocked(engine::vec2 from, engine::vec2 to) const;
    engine::vec2 OutsideNoFly(engine::vec2 point) const;
    bool OverGround(engine::vec2 point) const;
    engine::vec2 OnGround(engine::vec2 goal, engine::vec2 here) const;

    // --- Targets ----------------------------------------------------------------------------------
    Meeting Meet(const engine::Transform& target, engine::vec2 here, float speed) const;
    static constexpr float kNever = 1e30f;
    float SecondsToRoadEnd(const engine::Transform& target) const;
    engine::Transform* SoonestTarget(engine::vec2 here, float speed) const;
    engine::Transform* NearestTarget(engine::vec2 from, engine::vec2& at) const;

    // --- Steering ---------------------------------------------------------------------------------
    engine::vec2 Steer(engine::vec2 here, engine::vec2 goal, float speed);

    std::vector<Area> noFly_;
    std::vector<KillerTrigger*> killers_;
    std::vector<HelicopterTrigger*> pickUps_;
    std::vector<engine::Collider*> colliders_; // kept between looks, so a look allocates little
    int64_t noFlyFoundAt_ = -1000;
    int64_t targetChosenAt_ = -1000;
    int side_ = 0;               // the side of the way round a volume: 1 left, -1 right, 0 none
    float height_ = 0;           // the airship's height, where ground probes start
    uint32_t walkingLayers_ = 0; // the layers the airship may fly over
    engine::vec2 lastOverGround_{0, 0};
    bool hasOverGround_ = false;
    engine::Ref<engine::Transform> aim_; // the target flown to
    engine::vec2 goal_{0, 0};            // where the stick points
    engine::vec2 stick_{0, 0};           // the last stick given
};

#pragma once
// A patch of burning ground: each enemy unit standing in it takes 5 at once and 5 again every
// second while it stays, for the 3.4 s the fire lasts. Rides on the ground-fire effect template.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class TargetController;

class GroundFireController : public engine::Component {
public:
    static constexpr float kDamage = 5;
    static constexpr float kCooldownSeconds = 1;
    static constexpr float kStartSeconds = 0.3f;
    static constexpr float kBurnSeconds = 3;
    static constexpr float kRemoveDelay = 0.1f;

    engine::PooledVector<engine::Ref<TargetController>> enemyAIControllers; // the units on cooldown
    bool canHit = true; // never cleared: the fire hurts for its whole life

    void OnStart() override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    engine::Routine Lifetime();
    engine::Routine Cooldown(engine::Ref<TargetController> unit);
};

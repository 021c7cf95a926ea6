#pragma once
// The blast of an explosion: in its first 0.3 s it hurts each enemy unit that enters it, once, by
// 10; then it is harmless, and it goes 1.9 s after it appeared. Rides on explosion effect templates.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class TargetController;

class ExplQuickRemastred : public engine::Component {
public:
    static constexpr float kDamage = 10;
    static constexpr float kHurtingSeconds = 0.3f;
    static constexpr float kLingerSeconds = 1.5f;
    static constexpr float kRemoveDelay = 0.1f;

    engine::PooledVector<engine::Ref<TargetController>> enemyAIControllers; // the units already hurt
    bool canHit = true;

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Lifetime();
};

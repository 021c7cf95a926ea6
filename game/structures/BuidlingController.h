#pragma once
// An enemy building on the front line: whole-numbered health, a bar that appears with the first
// hit, a punch and a red flash per hit, and a wreck once destroyed (which counts on the front line).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/graphics/Graphics.h"

class HealthBar;

class BuidlingController : public engine::Component {
public:
    static constexpr float kBarHeight = 5;

    int32_t Health = 3000;
    int32_t _health = 3000;
    engine::Ref<HealthBar> healthBar;
    bool isDestroyed = false;
    engine::Ref<engine::GameObject> original;
    engine::Ref<engine::GameObject> destored;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    engine::RoutineHandle _tint;

    bool GetShot(float damage); // true when destroyed after the hit
    void Die(bool giveReward);

    void OnCreate() override { _health = Health; }
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;
};

#pragma once
// A building of the player's home base: whole-numbered health with a bar shown from the start, a
// hit reaction, and a wreck that cancels its income tower.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/graphics/Graphics.h"

class HealthBar;

class DamagableBuilding : public engine::Component {
public:
    static constexpr float kBarHeight = 10;

    int32_t health = 1000;
    int32_t _health = 1000;
    engine::Ref<HealthBar> healthBar;
    bool isDestroyed = false;
    engine::Ref<engine::GameObject> original;
    engine::Ref<engine::GameObject> destored;
    float scale = 0.05f;
    float dur = 0.5f;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    engine::RoutineHandle _tint;

    bool GetShot(float damage);
    void Die(bool giveReward);

    void OnCreate() override { _health = health; }
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;
};

#pragma once
// A booster on the battlefield: health, a hit reaction and a wrecked look.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/graphics/Graphics.h"

class BoosterController : public engine::Component {
public:
    float health = 250;
    float _health = 250;
    bool isDestroyed = false;
    engine::Ref<engine::GameObject> original;
    engine::Ref<engine::GameObject> destored;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    engine::RoutineHandle _tint;

    bool GetShot(float damage);
    void DestroyBunker(bool giveReward);
    void CheckUnlockability();

    void OnStart() override;
};

#pragma once
// Smoke rising from a badly hit bunker or building: its emitter streams while the target stands
// below `threshold` of its full health, and stops when it is healed or falls (its wreck smokes on its
// own). Looks only: it reads the target's health and changes nothing of the battle.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class ParticleSystem;
}

class DamageSmoke : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> emitter;
    float threshold = 0.5f;     // of full health
    float checkSeconds = 0.25f; // how often the health is looked at

    void OnStart() override;
    // Health left over full health of the bunker or building on this object; 1 when there is none,
    // 0 once it has fallen.
    float HealthLeft() const;

private:
    engine::Routine Watch();
};

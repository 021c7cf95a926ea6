#pragma once
// The enemy force's start: the battlefield's units march by themselves (each after its own delay);
// starting the waves when play begins empties the bunker roster's mana once. Also floats the damage
// numbers of hits.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <string>

class EnemyWavesManager : public engine::Component {
public:
    static engine::Ref<EnemyWavesManager> instance;
    bool hasStartedWaves = false; // set by the level map when play begins
    bool hasStarted = false;      // the wave start has run

    void StartAllWaves(int32_t value); // only the first call does anything
    // A floating "-12" over `_transform` for a hit of 12.7; gone 0.7 s later.
    void CreateTextPopUp(float damage, engine::Transform* _transform);

    void OnCreate() override { instance = this; }
};

// The damage number's words: "-" and the damage cut to a whole number.
std::string DamageText(float damage);

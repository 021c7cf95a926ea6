#pragma once
// A spot at the home base with a slowly rising counter: the base entrance sends each arriving
// vehicle to the spot whose counter is highest, the one picked least recently.

#include "engine/core/Component.h"

class StartPointController : public engine::Component {
public:
    static constexpr float kRate = 0.01f; // counter units per second of game time
    static constexpr float kWrapAt = 10;  // past this the counter starts again from 0 (every 1000 s)

    float counter = 0;

    void OnUpdate() override;
};

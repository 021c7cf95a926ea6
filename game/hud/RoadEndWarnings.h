#pragma once
// Turns the edge-of-screen arrow of an enemy unit red while it is within `warnDistance` of the end
// of its road: the last chance to stop it before it costs a heart.

#include "engine/core/Component.h"

class RoadEndWarnings : public engine::Component {
public:
    float warnDistance = 35; // world units of road left

    void OnUpdate() override;
};

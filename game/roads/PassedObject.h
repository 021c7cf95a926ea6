#pragma once
// A kill zone on a road: bunkers and enemy units that enter it are destroyed on the spot.

#include "engine/core/Component.h"

class PassedObject : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

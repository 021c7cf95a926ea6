#pragma once
// A hangar's hanging load: an authored event drops it, and its winding wheel stops turning.

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

class HangerController : public engine::Component {
public:
    static constexpr float kKick = 100; // downward, times the physics step: 2 units/s at 0.02 s

    engine::Ref<engine::Rigidbody> rb; // authored kinematic
    bool hasFallen = false;
    engine::Ref<engine::Animation> wheelAnim;

    void Fall(); // each call adds another downward kick
};

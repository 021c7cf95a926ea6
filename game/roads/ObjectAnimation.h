#pragma once
// Ambient motion of decorative objects: a back-and-forth swing on chosen local axes, all in one
// phase and tied to the time since the level was loaded, and a steady spin of a target.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class ObjectAnimation : public engine::Component {
public:
    // --- Fields, in order -------------------------------------------------------------------------
    bool isMoving = false;
    bool isRotating = false;
    engine::Ref<engine::Transform> target; // what spins; the own object when not set
    bool isRandomMovement = false;         // mirror the swing at random when the level starts
    float movingSpeed = 0;                 // swing cycles per two seconds
    bool isMovingX = false, isMovingY = false, isMovingZ = false;
    float movingLengthX = 0, movingLengthY = 0, movingLengthZ = 0; // half the travel, local units
    float roatatingSpeed = 50;                                     // degrees per second
    engine::vec3 rotatingDirection{0, 1, 0};                       // spin axis in the target's own space

    // The swing's coordinate at phase `s` (seconds since the load × speed): -length at 0, +length
    // at 1, -length again at 2.
    static float Swing(double s, float length);

    void OnStart() override;
    void OnUpdate() override;
};

/*
 * Swings its own object and spins a target, each behind its own switch. OnStart settles the target
 * and the sign of the lengths once, and OnUpdate works with both. The swing is computed afresh
 * from the level clock and overwrites the coordinate, while the spin adds a step per frame.
 */
#include "game/roads/ObjectAnimation.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"

SKY_REGISTER_COMPONENT(ObjectAnimation) {
    r.Field("isMoving", &ObjectAnimation::isMoving);
    r.Field("isRotating", &ObjectAnimation::isRotating);
    r.Field("target", &ObjectAnimation::target);
    r.Field("isRandomMovement", &ObjectAnimation::isRandomMovement);
    r.Field("movingSpeed", &ObjectAnimation::movingSpeed);
    r.Field("isMovingX", &ObjectAnimation::isMovingX);
    r.Field("isMovingY", &ObjectAnimation::isMovingY);
    r.Field("isMovingZ", &ObjectAnimation::isMovingZ);
    r.Field("movingLengthX", &ObjectAnimation::movingLengthX);
    r.Field("movingLengthY", &ObjectAnimation::movingLengthY);
    r.Field("movingLengthZ", &ObjectAnimation::movingLengthZ);
    r.Field("roatatingSpeed", &ObjectAnimation::roatatingSpeed);
    r.Field("rotatingDirection", &ObjectAnimation::rotatingDirection);
}

float ObjectAnimation::Swing(double s, float length) {
    // Floor wraps negative phases correctly too. With length 3, s = 2.5 gives r = 0.5, w = -0.5
    // and a result of 2 * 3 * 0.5 - 3 = 0.
    double r = s - 2 * std::floor(s / 2); // into 0..2
    double w = r - 1;
    return static_cast<float>(2 * length * (1 - std::abs(w)) - length);
}

void ObjectAnimation::OnStart() {
    if (!target) target = &transform();
    // One draw covers all three axes, so they stay in step; a negated length starts the swing from
    // the opposite end.
    if (isRandomMovement && engine::SharedRandom().Range(0, 2) == 1) {
        movingLengthX = -movingLengthX;
        movingLengthY = -movingLengthY;
        movingLengthZ = -movingLengthZ;
    }
}

void ObjectAnimation::OnUpdate() {
    if (isMoving) {
        double s = engine::time::SinceLevelLoad() * movingSpeed;
        // Axes that are switched off keep the value read here; the others swing around local 0,
        // not around the authored position.
        engine::vec3 p = transform().localPosition();
        if (isMovingX) p.x = Swing(s, movingLengthX);
        if (isMovingY) p.y = Swing(s, movingLengthY);
        if (isMovingZ) p.z = Swing(s, movingLengthZ);
        transform().SetLocalPosition(p);
    }
    // An axis authored as zero would spin the target into nonsense; it stays as it is.
    if (isRotating && target && glm::length(rotatingDirection) > 0)
        target->Rotate(rotatingDirection, roatatingSpeed * engine::time::Delta(), true);
}

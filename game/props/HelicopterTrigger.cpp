/*
 * An authored event shows the helicopter, and the first object tagged Player to enter the volume
 * starts the climb.
 */
#include "game/props/HelicopterTrigger.h"

#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "game/props/HelcopterRope.h"

SKY_REGISTER_COMPONENT(HelicopterTrigger) {
    r.Field("helcopter", &HelicopterTrigger::helcopter);
    r.Action("OnEnter", &HelicopterTrigger::OnEnter);
}

void HelicopterTrigger::OnEnter() {
    if (helcopter) helcopter->SetActive(true);
}

void HelicopterTrigger::OnTriggerEnter(engine::Collider& other) {
    if (treiggerd || !other.gameObject().CompareTag("Player")) return;
    if (HelcopterRope* rope = HelcopterRope::instance.Get()) rope->ClimbRope();
    // Set even when no rope exists, so a later entry does not try again.
    treiggerd = true;
}

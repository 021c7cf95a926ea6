/*
 * Redirects units tagged Target that enter the trigger to a base spot chosen by its counter; with
 * no spot on offer, the unit keeps its course.
 */
#include "game/base/BaseTargetPoint.h"

#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "game/enemies/TargetController.h"
#include "game/roads/StartPointController.h"

SKY_REGISTER_COMPONENT(BaseTargetPoint) {
    r.Field("baseSpots", &BaseTargetPoint::baseSpots);
}

StartPointController* BaseTargetPoint::GetLatestActive() {
    StartPointController* best = nullptr;
    float bestCounter = 0;
    for (const engine::Ref<StartPointController>& spot : baseSpots) {
        if (spot && spot->counter > bestCounter) {
            best = spot.Get();
            bestCounter = spot->counter;
        }
    }
    // The reset sends the next vehicle elsewhere: counters 2, 5, 5 give the second spot, then the
    // third if none has grown meanwhile.
    if (best) best->counter = 0;
    return best;
}

void BaseTargetPoint::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.gameObject();
    if (!object.CompareTag("Target")) return;
    auto* unit = object.GetComponent<TargetController>();
    if (!unit) return;
    if (StartPointController* spot = GetLatestActive()) unit->SwitchToBase(&spot->transform());
}

/*
 * Reports the loss to the airship when an object tagged Player enters, and remembers Player and AI
 * objects so that their next entry is ignored.
 */
#include "game/roads/KillerTrigger.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "game/airship/PlayerController.h"

SKY_REGISTER_COMPONENT(KillerTrigger) {}

bool KillerTrigger::HasEntered(const engine::GameObject& object) const {
    // Compares addresses, so two objects that look alike still count separately.
    return std::any_of(_list.begin(), _list.end(),
                       [&](const engine::Ref<engine::GameObject>& r) { return r.Raw() == &object; });
}

void KillerTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.gameObject();
    if (HasEntered(object)) return;
    if (object.CompareTag("Player")) {
        if (PlayerController* airship = PlayerController::instance.Get()) airship->playerLost();
        // Listed even when no airship instance exists, so a later entry reports nothing.
        _list.emplace_back(&object);
    } else if (object.CompareTag("AI")) {
        _list.emplace_back(&object);
    }
}

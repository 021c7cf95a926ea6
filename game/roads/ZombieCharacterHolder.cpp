/*
 * Fills the list with the rigid bodies found below this object, replacing any earlier content.
 */
#include "game/roads/ZombieCharacterHolder.h"

#include "engine/core/Reflect.h"

SKY_REGISTER_COMPONENT(ZombieCharacterHolder) {}

void ZombieCharacterHolder::OnStart() {
    std::vector<engine::Rigidbody*> found;
    gameObject().GetComponentsInChildren<engine::Rigidbody>(found);
    rigidbodies.assign(found.begin(), found.end());
}

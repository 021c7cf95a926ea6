#include "game/roads/PassedObject.h"

#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "game/bunkers/BunkerController.h"
#include "game/enemies/TargetController.h"

SKY_REGISTER_COMPONENT(PassedObject) {}

void PassedObject::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.gameObject();
    if (object.CompareTag("cube")) {
        // A bunker's volume is tagged "cube" here; any other "cube" (the airship) passes unharmed.
        if (auto* bunker = object.GetComponent<BunkerController>(); bunker && !bunker->isDestroyed)
            bunker->DestroyBunker(false);
    } else if (object.CompareTag("Target")) {
        if (auto* unit = object.GetComponent<TargetController>(); unit && !unit->isDead) unit->Die(true);
    }
}

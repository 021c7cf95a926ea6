#include "game/roads/EndOfPathController.h"

#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "game/base/HeartsPanelController.h"
#include "game/bunkers/BunkersManager.h"
#include "game/canvas/MainCanvas.h"
#include "game/enemies/TargetController.h"
#include "game/state/GameManager.h"

SKY_REGISTER_COMPONENT(EndOfPathController) {}

void EndOfPathController::OnStart() {
    controller = GetComponentInParent<BunkersManager>();
}

void EndOfPathController::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& unit = other.gameObject();
    if (!unit.CompareTag("Target") || !unit.GetComponent<TargetController>()) return;
    // Alive or wrecked, a unit that got this far has broken through.
    // The red flash is held back by the player's screen-flash switch; the lost heart tells it all the same.
    GameManager* game = GameManager::instance.Get();
    bool flash = !game || game->isScreenFlashOn;
    if (MainCanvas* canvas = MainCanvas::instance.Get(); flash && canvas && canvas->redFlash)
        canvas->redFlash->Play();
    if (HeartsPanelController* hearts = HeartsPanelController::instance.Get()) hearts->OneHeartLost();
}

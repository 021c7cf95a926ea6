/*
 * Keeps a prompt placed over one bunker and destroys the prompt's own object on a button press.
 * Initilize has to run first, as it supplies the bunker that OnLateUpdate follows and wires the
 * button.
 */
#include "game/panels/DeleteTower.h"

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/ui/WorldAnchor.h"
#include "game/bunkers/BunkerController.h"

void DeleteTower::Initilize(BunkerController* machineController) {
    _machineController = machineController;
    if (!btn) return;
    // Both the configured calls and the listeners go first, so a repeated Initilize never stacks
    // handlers.
    btn->onClick.calls.clear();
    btn->onClick.RemoveAllListeners();
    engine::Ref<DeleteTower> self = this;
    btn->onClick.AddListener([self](engine::GameObject*) {
        if (self) engine::Destroy(&self->gameObject());
    });
}

void DeleteTower::CancelBtn() {
    engine::Destroy(&gameObject());
}

void DeleteTower::OnLateUpdate() {
    // Looked up again each frame because the bunker can disappear while the prompt is up.
    BunkerController* bunker = _machineController.Get();
    if (!bunker) return;
    if (auto* rect = GetComponent<engine::ui::RectTransform>())
        engine::ui::PlaceAtWorldPoint(*rect, bunker->transform().position() + engine::vec3(0.5f, 5, 0));
}

SKY_REGISTER_COMPONENT(DeleteTower) {
    r.Field("btn", &DeleteTower::btn);
    r.Field("_machineController", &DeleteTower::_machineController);
    r.Action("CancelBtn", &DeleteTower::CancelBtn);
}

/*
 * Passes presses and releases on to the playing panel. The panel is looked up at each event, so a
 * button outliving it, or pressed before it exists, does nothing.
 */
#include "game/deck/Button_SendContainer.h"

#include "engine/core/Reflect.h"
#include "game/deck/PlayingPanelController.h"
#include "game/deck/UnitUpgradeBtn.h"

void Button_SendContainer::OnPointerDown(const engine::ui::PointerEvent&) {
    if (PlayingPanelController* panel = PlayingPanelController::instance.Get())
        panel->CreateFloatongIcon(unitUpgradeBtn.Get());
}

void Button_SendContainer::OnPointerUp(const engine::ui::PointerEvent&) {
    if (PlayingPanelController* panel = PlayingPanelController::instance.Get()) panel->RemoveFloatongIcon();
}

SKY_REGISTER_COMPONENT(Button_SendContainer) {
    r.Field("unitUpgradeBtn", &Button_SendContainer::unitUpgradeBtn);
}

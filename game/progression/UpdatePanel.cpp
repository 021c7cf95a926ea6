/*
 * Shows and hides a panel and can tell the game manager that play has started as it closes.
 */
#include "game/progression/UpdatePanel.h"

#include "engine/core/Reflect.h"
#include "game/state/GameManager.h"

engine::Ref<UpdatePanel> UpdatePanel::instance;

SKY_REGISTER_COMPONENT(UpdatePanel) {
    r.Field("panel", &UpdatePanel::panel);
    r.Action("OpenPanel", &UpdatePanel::OpenPanel);
    r.Action("ClosePanel", &UpdatePanel::ClosePanel);
}

void UpdatePanel::OpenPanel() {
    if (panel) panel->SetActive(true);
}

void UpdatePanel::ClosePanel(bool turnoff) {
    if (panel) panel->SetActive(false);
    // This does not depend on the panel, so play can start even when none is set.
    if (turnoff)
        if (GameManager* game = GameManager::instance.Get()) game->HasStarted(true);
}

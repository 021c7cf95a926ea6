/*
 * Shows and hides the start panel by switching its root object, and does nothing without one. The
 * level map calls it to trade places with the panel.
 */
#include "game/progression/StartPanel.h"

#include "engine/core/Reflect.h"

engine::Ref<StartPanel> StartPanel::instance;

SKY_REGISTER_COMPONENT(StartPanel) {
    r.Field("collection", &StartPanel::collection);
    r.Action("OpenStartPanel", &StartPanel::OpenStartPanel);
    r.Action("CloseStartPanel", &StartPanel::CloseStartPanel);
}

void StartPanel::OpenStartPanel() {
    if (collection) collection->SetActive(true);
}

void StartPanel::CloseStartPanel() {
    if (collection) collection->SetActive(false);
}

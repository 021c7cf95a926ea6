/*
 * Fills the bunker details panel with a snapshot of one bunker's health and garrison and shows it.
 * OpenPanel remembers the bunker and writes the texts once; nothing updates them while the panel
 * is open, so new figures need RefreshPanel. ClosePanel hides the content but keeps currentBunker,
 * which is what RefreshPanel reopens with.
 */
#include "game/panels/BunkerDetailsPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Reflect.h"
#include "game/bunkers/BunkerController.h"

engine::Ref<BunkerDetailsPanel> BunkerDetailsPanel::instance;

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
// Rounds up, so a bunker with 0.2 health left reads 1 and not 0; 639.3 reads 640.
std::string Whole(float value) {
    return std::to_string(static_cast<long long>(std::ceil(value)));
}
} // namespace

void BunkerDetailsPanel::OnCreate() {
    instance = this;
}

void BunkerDetailsPanel::OpenPanel(BunkerController* _currentBunker) {
    currentBunker = _currentBunker;
    // Without a bunker the texts keep their last contents, yet the panel is still shown below.
    // Health under zero is displayed as 0, and once gameOver is set the garrison line stops giving
    // a number, even if soldiers remain in the list.
    if (BunkerController* bunker = currentBunker.Get()) {
        if (healthText)
            healthText->SetText("Health " + Whole(std::max(bunker->health, 0.0f)) + " / " +
                                Whole(bunker->_health));
        if (garrisonText)
            garrisonText->SetText(bunker->gameOver
                                      ? std::string("Garrison silenced")
                                      : "Garrison " + std::to_string(bunker->soldierControllers.size()));
    }
    Show(collection, true);
}

void BunkerDetailsPanel::ClosePanel() {
    Show(collection, false);
}

// Also brings up a panel that was closed, since OpenPanel shows the content whatever its state
// was.
void BunkerDetailsPanel::RefreshPanel() {
    Show(collection, false);
    OpenPanel(currentBunker.Get());
}

SKY_REGISTER_COMPONENT(BunkerDetailsPanel) {
    r.Field("currentBunker", &BunkerDetailsPanel::currentBunker);
    r.Field("collection", &BunkerDetailsPanel::collection);
    r.Field("healthText", &BunkerDetailsPanel::healthText);
    r.Field("garrisonText", &BunkerDetailsPanel::garrisonText);
    r.Action("ClosePanel", &BunkerDetailsPanel::ClosePanel);
    r.Action("RefreshPanel", &BunkerDetailsPanel::RefreshPanel);
}

#include "game/panels/UnlockMiniPanel.h"

#include <string>

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/ui/WorldAnchor.h"
#include "game/bunkers/BunkerController.h"
#include "game/deck/PlayerDeckPanel.h"
#include "game/hud/PriceTag.h"
#include "game/panels/BunkerDetailsPanel.h"
#include "game/panels/TowerCanvas.h"
#include "game/panels/UnlockBunkerPopUp.h"
#include "game/state/GameManager.h"
#include "game/state/VariablesExtensions.h"

void UnlockMiniPanel::Initilize(BunkerController* machineController,
                                UnlockBunkerPopUp* _unlockMachineSmallIcon, int32_t _price) {
    _machineController = machineController;
    unlockMachineSmallIcon = _unlockMachineSmallIcon;
    price = _price;
    if (_CostText) _CostText->SetText(std::to_string(price));
    price_tag::Show(_shade.Get(), _CostText.Get(), price_tag::CanPay(price), engine::Color::White());
    if (!_button) return;
    _button->onClick.calls.clear();
    _button->onClick.RemoveAllListeners();
    engine::Ref<UnlockMiniPanel> self = this;
    _button->onClick.AddListener([self](engine::GameObject*) {
        if (self) self->Unlock();
    });
}

void UnlockMiniPanel::Unlock() {
    if (GameManager* game = GameManager::instance.Get(); game && game->LevelOver()) return;
    if (!price_tag::CanPay(price)) {
        price_tag::Refuse(_button ? &_button->gameObject() : nullptr);
        return;
    }
    if (unlockMachineSmallIcon) engine::Destroy(&unlockMachineSmallIcon->gameObject());
    if (PlayerDeckPanel* deck = PlayerDeckPanel::instance.Get())
        deck->SpendCash(price);
    else if (GameManager* gm = GameManager::instance.Get())
        gm->SpendCash(price);
    if (BunkerController* bunker = _machineController.Get()) {
        bunker->UnlockBunker();
        // An unlocked bunker is won over: its garrison fires no more.
        bunker->gameOver = true;
        if (TowerCanvas* canvas = TowerCanvas::instance.Get()) canvas->Unlocked(bunker);
    }
    VariablesExtensions::HapticFeedback(VariablesExtensions::HapticTypes::SoftImpact);
    engine::Destroy(&gameObject());
}

void UnlockMiniPanel::CancelButton() {
    // The tap that opened this panel hid the icon; it still exists and still follows the bunker,
    // so showing it restores the offer.
    if (unlockMachineSmallIcon) unlockMachineSmallIcon->gameObject().SetActive(true);
    engine::Destroy(&gameObject());
}

void UnlockMiniPanel::Details() {
    if (BunkerDetailsPanel* details = BunkerDetailsPanel::instance.Get())
        details->OpenPanel(_machineController.Get());
}

void UnlockMiniPanel::OnLateUpdate() {
    price_tag::Show(_shade.Get(), _CostText.Get(), price_tag::CanPay(price), engine::Color::White());
    BunkerController* bunker = _machineController.Get();
    if (!bunker || !followsBunker) return;
    if (auto* rect = GetComponent<engine::ui::RectTransform>())
        engine::ui::PlaceAtWorldPoint(*rect, bunker->transform().position() + engine::vec3(0, 10, 0));
}

SKY_REGISTER_COMPONENT(UnlockMiniPanel) {
    r.Field("_button", &UnlockMiniPanel::_button);
    r.Field("_CostText", &UnlockMiniPanel::_CostText);
    r.Field("unlockMachineSmallIcon", &UnlockMiniPanel::unlockMachineSmallIcon);
    r.Field("_machineController", &UnlockMiniPanel::_machineController);
    r.Field("price", &UnlockMiniPanel::price);
    r.Field("_shade", &UnlockMiniPanel::_shade);
    r.Field("followsBunker", &UnlockMiniPanel::followsBunker);
    r.Action("CancelButton", &UnlockMiniPanel::CancelButton);
    r.Action("Details", &UnlockMiniPanel::Details);
}

#include "game/upgrades/MapUpgradesManager.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "game/airship/PlayerController.h"
#include "game/hud/PriceTag.h"
#include "game/progression/SavedPlayer.h"
#include "game/save/SaveManager.h"
#include "game/sound/HelocptierSoundManager.h"
#include "game/state/GameManager.h"

engine::Ref<MapUpgradesManager> MapUpgradesManager::instnace;

SKY_REGISTER_COMPONENT(MapUpgradesManager) {
    r.Field("BombUpgrades", &MapUpgradesManager::BombUpgrades);
    r.Field("SpeedUpgrades", &MapUpgradesManager::SpeedUpgrades);
    r.Field("airShipsToBuys", &MapUpgradesManager::airShipsToBuys);
    r.Field("BombUpgradeBtn", &MapUpgradesManager::BombUpgradeBtn);
    r.Field("SpeedUpgradeBtn", &MapUpgradesManager::SpeedUpgradeBtn);
    r.Field("AirShipBuyBtn", &MapUpgradesManager::AirShipBuyBtn);
    r.Field("UpgradesPanel", &MapUpgradesManager::UpgradesPanel);
    r.Field("FlyAirShipBtn", &MapUpgradesManager::FlyAirShipBtn);
    r.Field("FlyAirShipText", &MapUpgradesManager::FlyAirShipText);
    r.Action("CheckUpgrades", &MapUpgradesManager::CheckUpgrades);
    r.Action("UpgradeBomb", &MapUpgradesManager::UpgradeBomb);
    r.Action("UpgradeSpeed", &MapUpgradesManager::UpgradeSpeed);
    r.Action("BuyAirship", &MapUpgradesManager::BuyAirship);
    r.Action("OpenUpgrades", &MapUpgradesManager::OpenUpgrades);
    r.Action("CloseUpgrades", &MapUpgradesManager::CloseUpgrades);
    r.Action("FlyNextAirship", &MapUpgradesManager::FlyNextAirship);
}

namespace {

// Purchases write through this pointer, so it is the live record and not a copy; it can be null
// and callers check it first.
PlayerSaveData* Saved() {
    return SavedPlayerRecord();
}

void SaveSoon() {
    if (SaveManager* save = SaveManager::instance.Get()) save->AsynchronousSave();
}

// Pays a row's price, or refuses (the button shakes and buzzes) when the cash does not cover it.
bool Pay(int32_t price, const engine::Ref<MapUpgradeButton>& button) {
    GameManager* game = GameManager::instance.Get();
    if (!game || !price_tag::CanPay(price)) {
        price_tag::Refuse(button ? &button->gameObject() : nullptr);
        return false;
    }
    game->SpendCash(price);
    return true;
}

void PlaySwap() {
    if (HelocptierSoundManager* sound = HelocptierSoundManager::Instance.Get()) sound->PlaySwapSound();
}

// A press does only what this code binds: handlers bound by an earlier refresh go.
void Bind(MapUpgradeButton& button, void (MapUpgradesManager::*purchase)(), MapUpgradesManager& shop) {
    engine::ui::Button* press = button.upgradeButton.Get();
    if (!press) return;
    // Without this, each refresh would add a listener and one press would buy several times over.
    press->onClick.calls.clear();
    press->onClick.RemoveAllListeners();
    // The button holds a reference rather than a bare pointer, so a press after the shop is gone
    // does nothing.
    engine::Ref<MapUpgradesManager> owner(&shop);
    press->onClick.AddListener([owner, purchase](engine::GameObject*) {
        if (MapUpgradesManager* live = owner.Get()) (live->*purchase)();
    });
}

} // namespace

void MapUpgradesManager::OnStart() {
    StartRoutine(Opening());
}

engine::Routine MapUpgradesManager::Opening() {
    co_await engine::Wait(0.1f);
    // The map shows the airship owned, not the one the scene was made with.
    if (PlayerController* airship = PlayerController::instance.Get()) airship->LoadAirShip();
    CheckUpgrades();
    GameManager* game = GameManager::instance.Get();
    PlayerSaveData* saved = Saved();
    if (!game || !saved) co_return;
    // At most once after a win, on the start panel: never at launch, never over a battle (a retry
    // starts one at once), and only when the win made something on offer affordable.
    const float before = game->shopOfferFrom;
    game->shopOfferFrom = -1;
    const bool onStartPanel = !game->hasStarted && game->playingState == GameManager::PlayingState::Idle;
    if (before < 0 || !onStartPanel || !saved->FTUE_Completed || !UpgradesPanel) co_return;
    if (NewlyAffordable(before, game->Currency())) UpgradesPanel->SetActive(true);
}

// A row on offer whose price the balance `before` did not cover and `now` does.
bool MapUpgradesManager::NewlyAffordable(float before, float now) const {
    const PlayerSaveData* saved = Saved();
    if (!saved) return false;
    auto fresh = [&](int32_t price) {
        return before < static_cast<float>(price) && static_cast<float>(price) <= now;
    };
    auto row = [&](const auto& table, int32_t index) {
        return index >= 0 && index < static_cast<int32_t>(table.size()) &&
               fresh(table[static_cast<size_t>(index)].Price);
    };
    return row(BombUpgrades, saved->BombLevel) || row(SpeedUpgrades, saved->SpeedLevel) ||
           row(airShipsToBuys, OwnedAirShips() + 1);
}

void MapUpgradesManager::CheckUpgrades() {
    PlayerSaveData* saved = Saved();
    if (!saved) return;
    if (MapUpgradeButton* bomb = BombUpgradeBtn.Get()) {
        bomb->SetInfo(BombUpgrades, saved->BombLevel);
        Bind(*bomb, &MapUpgradesManager::UpgradeBomb, *this);
    }
    if (MapUpgradeButton* speed = SpeedUpgradeBtn.Get()) {
        speed->SetInfo(SpeedUpgrades, saved->SpeedLevel);
        Bind(*speed, &MapUpgradesManager::UpgradeSpeed, *this);
    }
    ShowFlown();
    MapUpgradeButton* buy = AirShipBuyBtn.Get();
    if (!buy) return;
    // Owning the last airship (or a saved index past the list) leaves nothing to sell.
    const int32_t owned = OwnedAirShips();
    if (owned + 1 >= static_cast<int32_t>(airShipsToBuys.size())) {
        buy->gameObject().SetActive(false);
        return;
    }
    buy->SetBuyInfo(airShipsToBuys, owned + 1);
    Bind(*buy, &MapUpgradesManager::BuyAirship, *this);
}

int32_t MapUpgradesManager::OwnedAirShips() {
    const PlayerSaveData* saved = Saved();
    return saved ? std::max(saved->AirShipOwned, saved->AirShipSetted) : 0;
}

// The airship flown, and the row that swaps it, once there is a second one to fly.
void MapUpgradesManager::ShowFlown() {
    const PlayerSaveData* saved = Saved();
    if (!saved || !FlyAirShipBtn) return;
    const int32_t flown = saved->AirShipSetted;
    const bool choice =
        OwnedAirShips() >= 1 && flown >= 0 && flown < static_cast<int32_t>(airShipsToBuys.size());
    FlyAirShipBtn->gameObject().SetActive(choice);
    if (choice && FlyAirShipText)
        FlyAirShipText->SetText("FLYING: " + airShipsToBuys[static_cast<size_t>(flown)].Name +
                                "   TAP TO SWAP");
}

void MapUpgradesManager::FlyNextAirship() {
    PlayerSaveData* saved = Saved();
    const int32_t owned = std::min(OwnedAirShips(), static_cast<int32_t>(airShipsToBuys.size()) - 1);
    if (!saved || owned < 1) return;
    saved->AirShipOwned = owned;
    saved->AirShipSetted =
        saved->AirShipSetted >= owned || saved->AirShipSetted < 0 ? 0 : saved->AirShipSetted + 1;
    if (PlayerController* airship = PlayerController::instance.Get())
        airship->SetAirShip(static_cast<AirShipType>(saved->AirShipSetted));
    SaveSoon();
    CheckUpgrades();
    PlaySwap();
}

void MapUpgradesManager::UpgradeBomb() {
    PlayerSaveData* saved = Saved();
    if (!saved || saved->BombLevel < 0 || saved->BombLevel >= static_cast<int32_t>(BombUpgrades.size()))
        return;
    if (!Pay(BombUpgrades[static_cast<size_t>(saved->BombLevel)].Price, BombUpgradeBtn)) return;
    saved->BombLevel += 1;
    SaveSoon();
    PlaySwap();
    if (BombUpgradeBtn) BombUpgradeBtn->PlayBought();
    CheckUpgrades();
}

void MapUpgradesManager::UpgradeSpeed() {
    PlayerSaveData* saved = Saved();
    const int32_t level = saved ? saved->SpeedLevel : -1;
    if (level < 1 || level >= static_cast<int32_t>(SpeedUpgrades.size())) return;
    if (!Pay(SpeedUpgrades[static_cast<size_t>(level)].Price, SpeedUpgradeBtn)) return;
    saved->SpeedLevel = level + 1;
    SaveSoon();
    // The increase is the row before the one paid for.
    const float increase = SpeedUpgrades[static_cast<size_t>(level - 1)].Increase;
    // On the map the airship has not taken its saved speed yet (it does when the level starts):
    // the increase applies to the speed saved, not to the airship's authored one.
    if (PlayerController* airship = PlayerController::instance.Get()) {
        airship->LoadPlayerSpeed();
        airship->SetPlayerSpeed(increase);
    } else
        saved->AirShipSpeed += saved->AirShipSpeed * increase;
    CheckUpgrades();
    PlaySwap();
    if (SpeedUpgradeBtn) SpeedUpgradeBtn->PlayBought();
}

void MapUpgradesManager::BuyAirship() {
    PlayerSaveData* saved = Saved();
    if (!saved) return;
    const int32_t next = OwnedAirShips() + 1;
    if (next < 1 || next >= static_cast<int32_t>(airShipsToBuys.size())) return;
    if (!Pay(airShipsToBuys[static_cast<size_t>(next)].Price, AirShipBuyBtn)) return;
    saved->AirShipOwned = next;
    saved->AirShipSetted = next; // a new airship is flown at once
    if (PlayerController* airship = PlayerController::instance.Get())
        airship->SetAirShip(static_cast<AirShipType>(next));
    SaveSoon();
    CheckUpgrades();
    if (AirShipBuyBtn) AirShipBuyBtn->PlayBought();
    PlaySwap();
}

void MapUpgradesManager::OpenUpgrades() {
    // The cash may have changed since the last refresh, so the prices are checked again before the
    // panel shows.
    CheckUpgrades();
    if (UpgradesPanel) UpgradesPanel->SetActive(true);
}

void MapUpgradesManager::CloseUpgrades() {
    if (UpgradesPanel) UpgradesPanel->SetActive(false);
}

// Gives the neutral factor 1 when there is no shop or no record.
float MapUpgradesManager::BombPower() {
    MapUpgradesManager* shop = instnace.Get();
    PlayerSaveData* saved = Saved();
    if (!shop || !saved) return 1;
    float power = 1;
    // Level L counts rows 0 to L - 2, so level 1 adds nothing. With increases of 0.2 and 0.3 in
    // the first two rows, level 3 gives 1 + 0.2 + 0.3 = 1.5. The second test keeps a saved level
    // beyond the table from reading past its end.
    for (int32_t row = 0; row + 1 < saved->BombLevel && row < static_cast<int32_t>(shop->BombUpgrades.size());
         ++row)
        power += shop->BombUpgrades[static_cast<size_t>(row)].Increase;
    return power;
}

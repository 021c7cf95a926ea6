/*
 * Gives the interface one shared panel, reached through the static instance, that hands cash and
 * restart requests to the game manager and refreshes the upgrade cards. Without a game manager
 * those requests do nothing. With intilizeOnLoad off, the cards are filled only when IntlilzeCards
 * is called.
 */
#include "game/deck/PlayerDeckPanel.h"

#include "engine/core/Reflect.h"
#include "game/deck/Card_DW.h"
#include "game/save/SaveManager.h"
#include "game/state/GameManager.h"

using namespace engine;

Ref<PlayerDeckPanel> PlayerDeckPanel::instance;

void PlayerDeckPanel::OnCreate() {
    instance = this;
}

void PlayerDeckPanel::OnStart() {
    if (intilizeOnLoad) StartRoutine(IntlilzeOnLoad());
}

Routine PlayerDeckPanel::IntlilzeOnLoad() {
    // The cards read their levels from the save, so filling them waits for it. With no save
    // manager the wait ends at once and they show their own level fields.
    co_await WaitUntil([] { return !SaveManager::instance || SaveManager::instance->hasLoaded; });
    IntlilzeCards();
}

// The game manager moves the balance, shows it and asks for the delayed save.
void PlayerDeckPanel::SpendCash(int32_t value) {
    if (GameManager* gm = GameManager::instance.Get()) gm->SpendCash(value);
}

void PlayerDeckPanel::GetCash(int32_t value) {
    if (GameManager* gm = GameManager::instance.Get()) gm->GetCash(value);
}

void PlayerDeckPanel::Restart() {
    if (GameManager* gm = GameManager::instance.Get()) gm->RestartFunction();
}

void PlayerDeckPanel::IntlilzeCards() {
    for (const Ref<Card_DW>& card : card_DWs)
        if (card) card->Intlilze();
}

SKY_REGISTER_COMPONENT(PlayerDeckPanel) {
    r.Field("CurrentCard_DW", &PlayerDeckPanel::CurrentCard_DW);
    r.Field("card_DWs", &PlayerDeckPanel::card_DWs);
    r.Field("intilizeOnLoad", &PlayerDeckPanel::intilizeOnLoad);
    r.Action("SpendCash", &PlayerDeckPanel::SpendCash);
    r.Action("GetCash", &PlayerDeckPanel::GetCash);
    r.Action("Restart", &PlayerDeckPanel::Restart);
    r.Action("IntlilzeCards", &PlayerDeckPanel::IntlilzeCards);
}

#pragma once
// The player's cash desk and card deck: credits and debits cash for the rest of the interface (the
// income towers' upgrade pop-up, the unlock panel, the cash waves of the reward panel) and holds one
// upgrade card per soldier type.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class Card_DW;

class PlayerDeckPanel : public engine::Component {
public:
    // --- Fields -----------------------------------------------------------------------------------
    static engine::Ref<PlayerDeckPanel> instance;
    engine::Ref<Card_DW> CurrentCard_DW;        // the card whose upgrade view is open, or none
    std::vector<engine::Ref<Card_DW>> card_DWs; // every card, in display order
    // The deck fills its cards in itself once the save is loaded, for a screen that has no level
    // map to do it.
    bool intilizeOnLoad = false;

    // --- Cash -------------------------------------------------------------------------------------
    // Lowers the balance with no floor: the callers that care check the price first.
    void SpendCash(int32_t value);
    void GetCash(int32_t value);

    // --- Actions ----------------------------------------------------------------------------------
    void Restart(); // restarts the level
    // Every card takes its saved level and shows it (the level map's refresh).
    void IntlilzeCards();

    void OnCreate() override;
    void OnStart() override;

private:
    engine::Routine IntlilzeOnLoad();
};

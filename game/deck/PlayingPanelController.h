#pragma once
// The battle screen's row of unit buttons: each shows a unit's price from the level catalogue and
// covers itself when the player cannot afford it. The row is kept true to the balance: it is checked
// when a level is entered and again whenever the balance moves.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Widgets.h"

class UnitUpgradeBtn;

class PlayingPanelController : public engine::Component {
public:
    // --- Fields -----------------------------------------------------------------------------------
    static engine::Ref<PlayingPanelController> instance;
    std::vector<engine::Ref<UnitUpgradeBtn>> unitUpgradeBtns;
    std::vector<engine::ui::Sprite*> UpgradesSprites; // a picture per soldier type, for floating icons

    // --- Operations -------------------------------------------------------------------------------
    void CheckPricables(); // every button against the balance, in order
    void CreateFloatongIcon(UnitUpgradeBtn* unitUpgradeBtn) {}
    void RemoveFloatongIcon() {}
    // Unlocks the buttons the level number has reached, showing each its card's saved level; a
    // button unlocked at this very level plays its unlock animation.
    void UnlockReachedUnits();

    // --- Hooks ------------------------------------------------------------------------------------
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override; // a moved balance checks the buttons again
    void OnDestroy() override;

private:
    engine::Routine UnlockOnLoad();
    float checkedCurrency_ = 0;
    bool checked_ = false;
};

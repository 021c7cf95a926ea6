#pragma once
// One unit button of the battle screen: the unit's price from the level catalogue, its level, a
// blocker over it while the player cannot afford it (the card dimmed, the price in `shortColor`),
// a highlight while it is affordable and unlocked, and a lock until the level number reaches
// `unlockLevel`.

#include <cstdint>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "game/state/Enums.h"

class UnitUpgradeBtn : public engine::Component {
public:
    // --- Fields -----------------------------------------------------------------------------------
    SoldierType turretType = SoldierType::Ak47; // row of the catalogue's unitsData
    engine::Ref<engine::ui::Text> rice;         // price label
    engine::Ref<engine::ui::Text> Lvl;          // level label
    engine::Ref<engine::GameObject> Blocker;
    engine::Ref<engine::GameObject> highlighter;
    engine::Ref<engine::Animation> _animation; // the unlock animation
    engine::Ref<engine::GameObject> LockedObject;
    int32_t unlockLevel = 1;                        // the level number from which the unit is on offer
    engine::Color priceColor{1, 0.886f, 0.353f, 1}; // the price while the balance covers it
    engine::Color shortColor{1, 0.478f, 0.478f, 1}; // the price while the balance is short

    // --- Operations -------------------------------------------------------------------------------
    // A unit whose price is at most the balance is affordable; a locked one shows neither cover.
    void CheckAvalibilty();
    void RefreshTexts();
    // `da` true: unlocked without the animation (it was unlocked before). The check runs while the
    // lock still shows, so a freshly unlocked button shows no cover until the next check.
    void UnlockUnit(bool da, int32_t Unlocklevl);
    float Price() const; // 0 without a catalogue row
};

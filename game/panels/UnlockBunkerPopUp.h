#pragma once
// The small offer icon over a bunker in reach: a tap hides it (and the battle's tower canvas opens
// the unlock panel for that bunker). It never rises into the top `topMargin` canvas units of the
// screen, where the top bar and the base's upgrade buttons would hide it: a bunker far up the screen
// has its icon just under them, and an icon cut by a side of the screen comes whole onto it, caption
// and all (one wholly beyond the side stays out of sight).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class BunkerController;

class UnlockBunkerPopUp : public engine::Component {
public:
    engine::Ref<engine::ui::Button> btn;
    engine::Ref<BunkerController> follow; // the bunker it stands over, for placing it
    float topMargin = 0;                  // canvas units from the top of the screen kept clear
    // Docked: it stays where it was placed on the battle screen (under a thumb), not over the bunker.
    bool docked = false;
    engine::Ref<engine::ui::Text> priceText; // the price of buying the garrison off
    engine::Ref<engine::GameObject> shade;   // over it while the balance does not cover the price

    // The button now only hides the icon; the bunker is not kept.
    void Initilize(BunkerController* machineController);

    void OnLateUpdate() override;
};

#pragma once
// The unlock panel of one bunker: its price, and the button that pays it and silences the bunker
// (its garrison lays down its arms under two puffs of smoke, the bunker hops). A price the balance
// does not cover is drawn so (the shade, the price in red) and its confirmation is refused: nothing
// is paid, nothing unlocked. It stands over the bunker, or where it was placed (`followsBunker` off).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class BunkerController;
class UnlockBunkerPopUp;

class UnlockMiniPanel : public engine::Component {
public:
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Text> _CostText;
    engine::Ref<UnlockBunkerPopUp> unlockMachineSmallIcon;
    engine::Ref<BunkerController> _machineController;
    int32_t price = 0;
    engine::Ref<engine::GameObject> _shade; // over the button while the balance is short
    bool followsBunker = true;

    void Initilize(BunkerController* machineController, UnlockBunkerPopUp* _unlockMachineSmallIcon,
                   int32_t _price);
    void Unlock(); // the confirmation
    void CancelButton();
    void Details(); // the bunker's details panel

    void OnLateUpdate() override;
};

#pragma once
// An income tower's upgrade pop-up: the price of the next step, the cycle time and the level. Three
// paid steps fill the slider; the fourth raises the tower's level and shortens its cycle. The button
// can be pressed while the tower is not yet at full speed and the level is played; a price the
// balance does not cover is drawn so (the shade, the price in red), and a press then is refused.

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class IncomeTowerController;
class UpgradeIconPopUp;

class UpgradePopUp : public engine::Component {
public:
    // --- Fields -----------------------------------------------------------------------------------
    engine::Ref<engine::ui::Slider> _slider;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Text> _CostText;
    engine::Ref<engine::ui::Text> _TimeText;         // "6s"
    engine::Ref<engine::ui::Text> _MachineLevelText; // "Level 2"
    engine::Ref<engine::Animation> _animation; // the default clip on a level-up, "UnlockPopUp2" on a step
    engine::Ref<IncomeTowerController> incomeTowerController;
    engine::Ref<UpgradeIconPopUp> unlockMachineSmallIcon; // the icon that opened it, if any
    engine::Ref<engine::GameObject> _shade;               // over the button while the balance is short

    // --- Operations -------------------------------------------------------------------------------
    void Initilize(IncomeTowerController* _incomeTowerController, UpgradeIconPopUp* _unlockMachineSmallIcon);
    void RefrshData();
    bool CanUpgrade() const; // the tower takes another step and the balance pays it
    bool Upgradable() const; // the tower takes another step, paid or not

    // --- Actions ----------------------------------------------------------------------------------
    void ButtonAction(); // pays for one step
    void CancelButton(); // closes, bringing the icon back

    void OnUpdate() override; // the balance moves while the battle goes on: the button follows it
};

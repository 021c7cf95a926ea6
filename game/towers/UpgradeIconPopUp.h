#pragma once
// The small upgrade icon over an income tower: a tap opens the tower's upgrade pop-up and hides the
// icon until the pop-up is closed.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class IncomeTowerController;

class UpgradeIconPopUp : public engine::Component {
public:
    engine::Ref<engine::ui::Button> btn;
    engine::Ref<engine::Transform> target; // the tower it stands over
    engine::vec3 offset{0, 9, 0};
    engine::Ref<IncomeTowerController> tower; // a fallen tower's icon goes away

    // Whatever the button did before, it now opens this tower's pop-up (and hides the icon).
    void Initilize(IncomeTowerController* machineController, UpgradeIconPopUp* _unlockMachineSmallIcon);

    void OnLateUpdate() override;
};

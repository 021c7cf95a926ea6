#pragma once
// A small prompt over one bunker, following it on screen; its button takes the prompt away and
// leaves the bunker as it is. Once the bunker is gone the prompt stays where it was.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class BunkerController;

class DeleteTower : public engine::Component {
public:
    engine::Ref<engine::ui::Button> btn;
    engine::Ref<BunkerController> _machineController;

    void Initilize(BunkerController* machineController);
    void CancelBtn();

    void OnLateUpdate() override;
};

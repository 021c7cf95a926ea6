#pragma once
// The small offer icon over a bunker in reach: a tap hides it (and the battle's tower canvas opens
// the unlock panel for that bunker).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class BunkerController;

class UnlockBunkerPopUp : public engine::Component {
public:
    engine::Ref<engine::ui::Button> btn;
    engine::Ref<BunkerController> follow; // the bunker it stands over, for placing it

    // The button now only hides the icon; the bunker is not kept.
    void Initilize(BunkerController* machineController);

    void OnLateUpdate() override;
};

#pragma once
// A unit's icon: the picture of one soldier type, taken from the playing panel's upgrade pictures.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "game/state/Enums.h"

class FloatingIcon : public engine::Component {
public:
    // --- Fields -----------------------------------------------------------------------------------
    engine::Ref<engine::ui::Image> _image;
    SoldierType turretType = SoldierType::Ak47;

    // --- Operations -------------------------------------------------------------------------------
    void SetData(SoldierType _turretType); // without such a picture the icon keeps its own

    // --- Hooks ------------------------------------------------------------------------------------
    void OnStart() override { SetData(turretType); } // an authored icon shows its own type
};

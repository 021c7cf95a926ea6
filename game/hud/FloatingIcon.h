#pragma once
// A unit's icon: the picture of one soldier type, taken from the playing panel's upgrade pictures.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "game/state/Enums.h"

class FloatingIcon : public engine::Component {
public:
    // The playing panel's upgrade picture of a soldier type (nullptr when it has none); the panel
    // sets this when it is created, and an icon without it keeps its authored picture.
    static std::function<engine::ui::Sprite*(SoldierType)> upgradesSprite;

    // --- Fields -----------------------------------------------------------------------------------
    engine::Ref<engine::ui::Image> _image;
    SoldierType turretType = SoldierType::Ak47;

    // --- Operations -------------------------------------------------------------------------------
    void SetData(SoldierType _turretType);

    // --- Hooks ------------------------------------------------------------------------------------
    void OnStart() override { SetData(turretType); } // an authored icon shows its own type
};

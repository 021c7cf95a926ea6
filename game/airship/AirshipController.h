#pragma once
// One airship variant's model: its normal bomb and the point its bombs fall from. The airship
// (PlayerController) shows the variant that is flown and hides the others.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/state/Enums.h"

class AirshipController : public engine::Component {
public:
    AirShipType airShipType = AirShipType::Type1;
    engine::TemplateRef bomb; // this variant's normal bomb
    engine::Ref<engine::Transform> bombHolder;
};

// One variant of the airship's list: its model and the damage of its normal bombs.
struct AirShips {
    engine::Ref<AirshipController> airshipController;
    int32_t BombDamageBuildnings = 250; // to buildings, bunkers and gas tanks
    int32_t BombDamageVechcles = 25;    // to enemy units
};

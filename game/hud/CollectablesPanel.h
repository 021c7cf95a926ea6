#pragma once
// The panel of collected things: the coins and how many.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/hud/CollectableController.h"

class CollectablesPanel : public engine::Component {
public:
    engine::Ref<CollectableController> Coins;
    int32_t Coins_amount = 0;
};

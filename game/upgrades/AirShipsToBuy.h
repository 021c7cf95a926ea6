#pragma once
// One airship on sale: row i is the variant of that airship type; row 0 is the one flown from the start.

#include <cstdint>
#include <string>

#include "engine/ui/Widgets.h"

struct AirShipsToBuy {
    std::string Name;
    int32_t Price = 0;
    engine::ui::Sprite* _Sprite = nullptr; // its picture on the purchase button
};

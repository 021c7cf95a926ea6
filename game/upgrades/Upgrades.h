#pragma once
// The shop's tables: one row of an upgrade table (bomb, speed) and one airship on sale.

#include <cstdint>
#include <string>

#include "engine/ui/Widgets.h"

// Row L of a table is what the button offers at level L; row 0 stands for the starting level and is
// never sold.
struct Upgrades {
    int32_t Level = 0;  // the level shown for this row
    float Increase = 0; // the fraction the row adds (speed: of the airship's speed; bombs: of their damage)
    int32_t Price = 0;  // cash
};

/*
 * Makes the fields of one upgrade row available to authored data.
 */
#include "game/upgrades/Upgrades.h"

#include "engine/core/Reflect.h"

SKY_REGISTER_RECORD(Upgrades) {
    r.Field("Level", &Upgrades::Level);
    r.Field("Increase", &Upgrades::Increase);
    r.Field("Price", &Upgrades::Price);
}

/*
 * Makes the fields of one airship on sale available to authored data.
 */
#include "game/upgrades/AirShipsToBuy.h"

#include "engine/core/Reflect.h"

SKY_REGISTER_RECORD(AirShipsToBuy) {
    r.Field("Name", &AirShipsToBuy::Name);
    r.Field("Price", &AirShipsToBuy::Price);
    r.Field("_Sprite", &AirShipsToBuy::_Sprite);
}

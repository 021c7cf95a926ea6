/*
 * Registers the fields of the variant component and of the damage record with the reflection
 * system under their own names; neither has any behaviour here.
 */
#include "game/airship/AirshipController.h"

#include "engine/core/Reflect.h"

SKY_REGISTER_COMPONENT(AirshipController) {
    r.Field("airShipType", &AirshipController::airShipType);
    r.Field("bomb", &AirshipController::bomb);
    r.Field("bombHolder", &AirshipController::bombHolder);
}

SKY_REGISTER_RECORD(AirShips) {
    r.Field("airshipController", &AirShips::airshipController);
    r.Field("BombDamageBuildnings", &AirShips::BombDamageBuildnings);
    r.Field("BombDamageVechcles", &AirShips::BombDamageVechcles);
}

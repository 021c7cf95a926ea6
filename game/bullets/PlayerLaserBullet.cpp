/*
 * Registers the three shot references by name; shooter is left out, as each launch sets it in
 * code.
 */
#include "game/bullets/PlayerLaserBullet.h"

#include "engine/core/Reflect.h"
#include "game/bullets/BulletController.h"

SKY_REGISTER_COMPONENT(PlayerLaserBullet) {
    r.Field("bulletController", &PlayerLaserBullet::bulletController);
    r.Field("rocketController", &PlayerLaserBullet::rocketController);
    r.Field("molotoveController", &PlayerLaserBullet::molotoveController);
}

/*
 * Readies a pooled root for flight: places it, shows it, records who fired it and leaves one kind
 * of shot visible.
 */
#include "game/bullets/ShootingProtocol.h"

#include "game/bullets/BulletController.h"
#include "game/bullets/PlayerLaserBullet.h"

BulletController* LaunchProjectile(engine::GameObject& root, engine::vec3 muzzlePosition,
                                   engine::quat sightRotation, ShotKind kind,
                                   const engine::Component* shooter) {
    auto* laser = root.GetComponent<PlayerLaserBullet>();
    // Tested before anything changes, so a root without this component is neither moved nor shown.
    if (!laser) return nullptr;
    root.transform().SetLocalPositionAndRotation(muzzlePosition, sightRotation);
    root.SetActive(true);
    laser->shooter = shooter;
    BulletController* shown =
        kind == ShotKind::Rocket ? laser->rocketController.Get() : laser->bulletController.Get();
    BulletController* hidden =
        kind == ShotKind::Rocket ? laser->bulletController.Get() : laser->rocketController.Get();
    // Roots are reused, so the child shown by an earlier shot may still be active.
    if (hidden) hidden->gameObject().SetActive(false);
    if (laser->molotoveController) laser->molotoveController->gameObject().SetActive(false);
    if (shown) shown->gameObject().SetActive(true);
    return shown;
}

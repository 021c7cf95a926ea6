#pragma once
// The steps every shooter follows with a pooled projectile: the root placed at the muzzle with the
// sight's rotation (relative to the pool, which stands at the origin), shown, and one of its three
// kinds of shot shown with the other two hidden. The shooter then sets that shot's colour and
// damage and starts its life.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class BulletController;

enum class ShotKind { Bullet, Rocket };

// The shot shown, or nullptr when the root has no such child (nothing is shown then).
BulletController* LaunchProjectile(engine::GameObject& root, engine::vec3 muzzlePosition,
                                   engine::quat sightRotation, ShotKind kind,
                                   const engine::Component* shooter);

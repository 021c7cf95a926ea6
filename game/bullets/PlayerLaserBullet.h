#pragma once
// The root of one pooled projectile: three kinds of shot as children, of which a shooter shows one.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BulletController;

class PlayerLaserBullet : public engine::Component {
public:
    engine::Ref<BulletController> bulletController;   // small-arms bullet
    engine::Ref<BulletController> rocketController;   // rocket
    engine::Ref<BulletController> molotoveController; // molotov; every shooter hides it

    // Who launched the shot now in flight (set by the shooting protocol), so that a bunker that
    // falls takes only its own rockets out of the sky.
    const engine::Component* shooter = nullptr;
};

#pragma once
// A bomb, normal or big. A normal bomb drifts over its target as it falls; every bomb hits the
// first standing thing of each "Target" object it touches, knocks destroyed objects away and
// leaves an explosion at every contact, then vanishes (but goes on falling until it is removed).
// A bomb with a ground fire (the big bomb) also sets the ground alight under its first contact,
// once: the units marching through the crater keep burning after the blast is gone.

#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/state/Enums.h"

struct AirShips;

class BombController : public engine::Component {
public:
    // --- Fields, in declaration order -------------------------------------------------------------
    BombType bombType = BombType::Type1; // a big bomb hits even when canHit is false
    bool canHit = true;
    int32_t damageForBuildnings = 250; // buildings, bunkers and gas tanks
    int32_t damageForVechcles = 25;    // enemy units
    engine::TemplateRef Explosion;
    float VfxScale = 1.5f;
    engine::Ref<engine::AudioSource> audioSource; // the falling sound; may be absent
    engine::Ref<engine::AudioSource> ExplosionAudioSource;
    engine::Ref<engine::Transform> target;
    engine::TemplateRef GroundFire; // left on the ground under the first contact; none for a plain bomb

    void SetTarget(engine::Transform* newTarget) { target = newTarget; }
    void SetData(const AirShips& airShips);

    // --- Hooks ------------------------------------------------------------------------------------
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void LeaveGroundFire(engine::vec3 contact);

    bool fireLeft_ = false;
};

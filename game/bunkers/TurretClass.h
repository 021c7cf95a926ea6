#pragma once
// The records of a turret: one turret variant (used by bunker slots and by enemy units) and one
// side of a bunker with its slots.

#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/bunkers/BarrelAim.h"

class TurretController;

struct TurretClass {
    engine::Ref<engine::Animation> turretAnimation;         // played once per volley
    engine::Ref<engine::Transform> turretBarrel;            // showing its object selects the variant
    engine::Ref<engine::Transform> aimSight;                // orients every projectile of the variant
    std::vector<engine::Ref<engine::Transform>> aimBarrels; // the muzzles, in firing order
    engine::TemplateRef muzzleFlash;
    float XP = 0;  // experience toward the next rank, 0..1
    BarrelAim aim; // the barrel's last turn toward its target
};

struct TurretCollectionClass {
    std::vector<engine::Ref<TurretController>> slotControllers; // in manning order
    engine::Ref<engine::Transform> center; // its distance to the airship picks the side that faces it
};

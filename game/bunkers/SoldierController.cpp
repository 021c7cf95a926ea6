/*
 * Registers the soldier and turret records for authored data and prepares a soldier for battle
 * from the level's unit table.
 */
#include "game/bunkers/SoldierController.h"

#include "engine/core/Reflect.h"
#include "game/bunkers/TurretClass.h"
#include "game/bunkers/TurretController.h"
#include "game/state/LevelsController.h"

SKY_REGISTER_RECORD(SoldierController) {
    r.Field("fireRateTimer", &SoldierController::fireRateTimer);
    r.Field("_Damage", &SoldierController::_Damage);
    r.Field("_weaponFireRate", &SoldierController::_weaponFireRate);
    r.Field("lvl", &SoldierController::lvl);
}

// The aim member stays unregistered because it is running state, not authored data.
SKY_REGISTER_RECORD(TurretClass) {
    r.Field("turretAnimation", &TurretClass::turretAnimation);
    r.Field("turretBarrel", &TurretClass::turretBarrel);
    r.Field("aimSight", &TurretClass::aimSight);
    r.Field("aimBarrels", &TurretClass::aimBarrels);
    r.Field("muzzleFlash", &TurretClass::muzzleFlash);
    r.Field("XP", &TurretClass::XP);
}

SKY_REGISTER_RECORD(TurretCollectionClass) {
    r.Field("slotControllers", &TurretCollectionClass::slotControllers);
    r.Field("center", &TurretCollectionClass::center);
}

void SoldierController::Starter() {
    // Saves the authored countdown as the reset value, so this must run before the first Shooting
    // call; once the countdown has moved, a part-spent value would become the reset.
    _fireRateTimer = fireRateTimer;
    LevelsController* levels = LevelsController::instance.Get();
    // Without a level or a matching row, the authored rate and damage stay in force.
    if (const UnitsData* row = levels ? levels->GetUnitData(SoldierType::RocketLauncher) : nullptr) {
        _weaponFireRate = row->weaponFireRate;
        _Damage = row->VechilesDamage;
    }
}

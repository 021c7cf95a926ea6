// The catalogue's rows under the names content files use for their fields.
#include "game/state/LevelsData.h"

#include "engine/core/Reflect.h"

// A row carries no soldier kind of its own. Its position in the table decides which kind it
// describes, so moving rows changes who gets which values.
SKY_REGISTER_RECORD(UnitsData) {
    r.Field("InfitaryDamage", &UnitsData::InfitaryDamage);
    r.Field("VechilesDamage", &UnitsData::VechilesDamage);
    r.Field("ShotMaxDistance", &UnitsData::ShotMaxDistance);
    r.Field("weaponFireRate", &UnitsData::weaponFireRate);
    r.Field("price", &UnitsData::price);
    r.Field("turretImage", &UnitsData::turretImage);
}

// The name field plays no part in the lookup by kind; GetEnemyUnitData goes by row position alone.
SKY_REGISTER_RECORD(EnemiesData) {
    r.Field("name", &EnemiesData::name);
    r.Field("health", &EnemiesData::health);
    r.Field("speed", &EnemiesData::speed);
    r.Field("damage", &EnemiesData::damage);
    r.Field("ShotingMaxDistance", &EnemiesData::ShotingMaxDistance);
    r.Field("lookAtSpeed", &EnemiesData::lookAtSpeed);
    r.Field("FireRate", &EnemiesData::FireRate);
    r.Field("deathReward", &EnemiesData::deathReward);
}

SKY_REGISTER_RECORD(RanksData) {
    r.Field("sprite", &RanksData::sprite);
}

// Shares H_Increase, S_Increase and pathType with LevelEnemyDetails. The two are registered
// separately, so a change to one does not reach the other.
SKY_REGISTER_RECORD(LevelDetails) {
    r.Field("EnemiesChain", &LevelDetails::EnemiesChain);
    r.Field("Player_WavesTimer", &LevelDetails::Player_WavesTimer);
    r.Field("H_Increase", &LevelDetails::H_Increase);
    r.Field("S_Increase", &LevelDetails::S_Increase);
    r.Field("pathType", &LevelDetails::pathType);
}

SKY_REGISTER_RECORD(EnemyTowers) {
    r.Field("levelsInfo", &EnemyTowers::levelsInfo);
}

// The outermost record of the wave configuration, held by LevelsController as levelData.
SKY_REGISTER_RECORD(LevelData) {
    r.Field("LevelStages", &LevelData::LevelStages);
}

SKY_REGISTER_RECORD(LevelEnemyDetails) {
    r.Field("Amount", &LevelEnemyDetails::Amount);
    r.Field("H_Increase", &LevelEnemyDetails::H_Increase);
    r.Field("S_Increase", &LevelEnemyDetails::S_Increase);
    r.Field("pathType", &LevelEnemyDetails::pathType);
}

// The field arrowPathControllers also exists on LevelsController; each is registered with its own
// owner.
SKY_REGISTER_RECORD(E_Path) {
    r.Field("pathType", &E_Path::pathType);
    r.Field("arrowPathControllers", &E_Path::arrowPathControllers);
}

// The string must keep the record's spelling, as content finds a field by the exact name given
// here.
SKY_REGISTER_RECORD(UlockableMafia) {
    r.Field("mafiaType", &UlockableMafia::mafiaType);
    r.Field("UnlockAtWave", &UlockableMafia::UnlockAtWave);
}

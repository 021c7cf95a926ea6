// The shared enumerations under the names content files use for them.
#include "game/state/Enums.h"

#include "engine/core/Reflect.h"

// The pairs repeat the header's enumerators by hand, so a value added there needs its pair here
// before content can name it.
SKY_REGISTER_ENUM(SoldierType, {{"Ak47", 0}, {"RocketLauncher", 1}, {"Type3", 2}, {"Type4", 3}, {"None", 4}});
// The empty choice is spelled "none" here but "None" in SoldierType, each matching its own
// enumerator.
SKY_REGISTER_ENUM(WeaponType, {{"Rifle", 0}, {"Shotgun", 1}, {"RPG", 2}, {"Roller", 3}, {"none", 4}});
// The spelling "Solider" belongs to the content names; correcting it here alone would part it from
// the files that use it.
SKY_REGISTER_ENUM(TargetType, {{"SoliderAk47", 0},
                               {"Hmvee", 1},
                               {"Tank", 2},
                               {"Artillery", 3},
                               {"TankMulti", 4},
                               {"SoliderRpg", 5},
                               {"Helicopter", 6},
                               {"BoatLarge", 7}});
SKY_REGISTER_ENUM(UnitType, {{"Vehicle", 0}, {"Infantry", 1}});
SKY_REGISTER_ENUM(PathType, {{"path1", 0}, {"path2", 1}, {"path3", 2}, {"path4", 3}});
SKY_REGISTER_ENUM(BombType, {{"Type1", 0}, {"BigBomb1", 1}, {"path3", 2}, {"path4", 3}});
SKY_REGISTER_ENUM(UpgradeType, {{"Bomb", 0}, {"Speed", 1}});
SKY_REGISTER_ENUM(AirShipType, {{"Type1", 0}, {"Type2", 1}, {"Type3", 2}});
SKY_REGISTER_ENUM(StageLevel, {{"one", 0}, {"two", 1}, {"three", 2}, {"four", 3}, {"five", 4}, {"six", 5}});

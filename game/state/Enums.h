#pragma once
// The game's shared enumerations. Their values are fixed: tables and the save file are indexed by them.

#include <cstdint>

enum class SoldierType : int32_t { Ak47 = 0, RocketLauncher = 1, Type3 = 2, Type4 = 3, None = 4 };
enum class WeaponType : int32_t { Rifle = 0, Shotgun = 1, RPG = 2, Roller = 3, none = 4 };
enum class TargetType : int32_t {
    SoliderAk47 = 0,
    Hmvee = 1,
    Tank = 2,
    Artillery = 3,
    TankMulti = 4,
    SoliderRpg = 5,
    Helicopter = 6,
    BoatLarge = 7
};
enum class UnitType : int32_t { Vehicle = 0, Infantry = 1 };
enum class PathType : int32_t { path1 = 0, path2 = 1, path3 = 2, path4 = 3 };
enum class BombType : int32_t { Type1 = 0, BigBomb1 = 1, path3 = 2, path4 = 3 };
enum class UpgradeType : int32_t { Bomb = 0, Speed = 1 };
enum class AirShipType : int32_t { Type1 = 0, Type2 = 1, Type3 = 2 };
enum class StageLevel : int32_t { one = 0, two = 1, three = 2, four = 3, five = 4, six = 5 };

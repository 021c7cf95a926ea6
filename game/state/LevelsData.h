#pragma once
// The rows of the level catalogue's tuning tables and its per-level wave configuration.
// Tables are indexed by the shared enumerations (Enums.h): one UnitsData per SoldierType, one
// EnemiesData per TargetType. The wave configuration is authored but no behaviour reads it.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "game/state/Enums.h"

// --- Tuning rows ----------------------------------------------------------------------------------
// One kind of friendly soldier.
struct UnitsData {
    float InfitaryDamage = 0;
    float VechilesDamage = 0;
    float ShotMaxDistance = 15;
    float weaponFireRate = 0;
    float price = 0; // shown on the unit buttons and compared with the balance
    engine::ui::Sprite* turretImage = nullptr;
};

// One kind of enemy unit.
struct EnemiesData {
    std::string name;
    int32_t health = 0;
    float speed = 2.5f;
    float damage = 2;
    float ShotingMaxDistance = 75;
    float lookAtSpeed = 5;
    float FireRate = 80;
    int32_t deathReward = 5;
};

// The badge of one rank level.
struct RanksData {
    engine::ui::Sprite* sprite = nullptr;
};

// --- Wave configuration ---------------------------------------------------------------------------
struct LevelDetails {
    std::vector<TargetType> EnemiesChain;
    float Player_WavesTimer = 3;
    float H_Increase = 0.3f;
    float S_Increase = 0.3f;
    PathType pathType = PathType::path1;
};

struct EnemyTowers {
    std::vector<LevelDetails> levelsInfo;
};

struct LevelData {
    std::vector<EnemyTowers> LevelStages;
};

struct LevelEnemyDetails {
    int32_t Amount = 3;
    float H_Increase = 0.3f;
    float S_Increase = 0.3f;
    PathType pathType = PathType::path1;
};

struct E_Path {
    PathType pathType = PathType::path1;
    std::vector<engine::Ref<engine::GameObject>> arrowPathControllers; // the road's path arrows
};

struct UlockableMafia {
    SoldierType mafiaType = SoldierType::Ak47;
    int32_t UnlockAtWave = 0;
};

#pragma once
// The level scene's catalogue: the tuning tables of friendly soldiers and enemy units, the rank
// badges, the templates other parts create (health bars, text pop-up, bunker line, effects), the
// distance within which bunkers engage the airship, and the authored wave configuration.
// The last one created is the instance.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/state/Enums.h"
#include "game/state/LevelsData.h"
#include "game/state/StageTier.h"

class LevelsController : public engine::Component {
public:
    // --- Fields, in declaration order -------------------------------------------------------------
    static engine::Ref<LevelsController> instance;
    LevelData levelData;
    int32_t CurrentNum_Player = 0;
    int32_t CurrentNum_AI = 0;
    std::vector<UnitsData> unitsData;     // one row per SoldierType
    std::vector<EnemiesData> enemiesData; // one row per TargetType
    std::vector<RanksData> ranksDatas;    // one row per rank level
    std::vector<StageTier> stageTiers;    // one row per stage of a won level, stage 1 first
    engine::TemplateRef textPopup;
    engine::TemplateRef unitsHealthBar;
    engine::TemplateRef PLayerHealthBar;
    engine::TemplateRef buildingsHealthBar;
    // Effects: the smoke puff marks a bunker being unlocked; the others are kept for the designers.
    engine::TemplateRef smokePuffEffect;
    engine::TemplateRef explosionEffect;
    engine::TemplateRef bigExplosionEffect;
    engine::TemplateRef skullBurstEffect;
    engine::TemplateRef sparksEffect;
    engine::TemplateRef fireEffect;
    engine::TemplateRef molotovFireEffect;
    engine::TemplateRef shockWaveEffect;
    engine::TemplateRef airExplosionEffect;
    engine::TemplateRef GroundFire;
    engine::TemplateRef rankUpBadge;
    engine::TemplateRef radialTimerBar;
    engine::TemplateRef bigRadialTimerBar;
    engine::TemplateRef incomeText;
    engine::TemplateRef bunkerUnlockPopup;
    engine::TemplateRef unlockMiniPanel;
    engine::TemplateRef BunkerLine;
    int32_t BunkerReviveTimer = 120;
    float bunkerDistance = 80; // bunkers fire at the airship only while it is closer than this
    std::vector<engine::TemplateRef> enemyUnits;
    bool levelMangifed = false;
    std::vector<engine::Ref<engine::GameObject>> arrowPathControllers;

    // --- Lookups ----------------------------------------------------------------------------------
    // The row of an enemy kind, or nullptr when the table has no row for it.
    const EnemiesData* GetEnemyUnitData(TargetType turretType) const;
    // The row of a soldier kind, or nullptr when the table has no row for it.
    const UnitsData* GetUnitData(SoldierType soldierType) const;

    // --- Operations -------------------------------------------------------------------------------
    // Entering a level from the stage selector: the bunkers re-evaluate their unlockability, the
    // deck its affordable upgrades, and the stage progress line is set up (each through GameHooks).
    void StarterMachines();
    void CheckUlockableMafias() {}
    void RepeateSameWave() { CurrentNum_Player -= 1; }

    void OnCreate() override;
};

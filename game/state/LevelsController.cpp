#include "game/state/LevelsController.h"

#include "engine/core/Reflect.h"
#include "game/state/GameHooks.h"

using namespace engine;

Ref<LevelsController> LevelsController::instance;

void LevelsController::OnCreate() {
    instance = this;
}

// A level that names a kind the designers gave no row finds nothing, rather than reading past the table.
const EnemiesData* LevelsController::GetEnemyUnitData(TargetType turretType) const {
    // The index is the enumerator's own number: Tank is 2 and needs at least three rows. A
    // negative value turns into a huge index when made unsigned, and the sign test states that
    // case openly.
    auto index = static_cast<size_t>(turretType);
    return static_cast<int32_t>(turretType) >= 0 && index < enemiesData.size() ? &enemiesData[index]
                                                                               : nullptr;
}

// The pointer leads into the table itself, so it holds only until the table is resized or
// replaced. SoldierType::None is 4, so a table of four rows answers it with nullptr, while a fifth
// row would be returned for it. Callers must test the result.
const UnitsData* LevelsController::GetUnitData(SoldierType soldierType) const {
    auto index = static_cast<size_t>(soldierType);
    return static_cast<int32_t>(soldierType) >= 0 && index < unitsData.size() ? &unitsData[index] : nullptr;
}

// Each hook is tested separately, so one that is not set does not hold back the next. They run one
// after another, and the bunkers have settled their unlockability before the deck looks at its
// upgrades.
void LevelsController::StarterMachines() {
    if (GameHooks::checkBunkersUnlockability) GameHooks::checkBunkersUnlockability();
    if (GameHooks::checkPricables) GameHooks::checkPricables();
    if (GameHooks::intilizeAllProgressLines) GameHooks::intilizeAllProgressLines();
}

SKY_REGISTER_COMPONENT(LevelsController) {
    r.Field("levelData", &LevelsController::levelData);
    r.Field("CurrentNum_Player", &LevelsController::CurrentNum_Player);
    r.Field("CurrentNum_AI", &LevelsController::CurrentNum_AI);
    r.Field("unitsData", &LevelsController::unitsData);
    r.Field("enemiesData", &LevelsController::enemiesData);
    r.Field("ranksDatas", &LevelsController::ranksDatas);
    r.Field("stageTiers", &LevelsController::stageTiers);
    r.Field("textPopup", &LevelsController::textPopup);
    r.Field("unitsHealthBar", &LevelsController::unitsHealthBar);
    r.Field("PLayerHealthBar", &LevelsController::PLayerHealthBar);
    r.Field("buildingsHealthBar", &LevelsController::buildingsHealthBar);
    r.Field("smokePuffEffect", &LevelsController::smokePuffEffect);
    r.Field("explosionEffect", &LevelsController::explosionEffect);
    r.Field("bigExplosionEffect", &LevelsController::bigExplosionEffect);
    r.Field("skullBurstEffect", &LevelsController::skullBurstEffect);
    r.Field("sparksEffect", &LevelsController::sparksEffect);
    r.Field("fireEffect", &LevelsController::fireEffect);
    r.Field("molotovFireEffect", &LevelsController::molotovFireEffect);
    r.Field("shockWaveEffect", &LevelsController::shockWaveEffect);
    r.Field("airExplosionEffect", &LevelsController::airExplosionEffect);
    r.Field("GroundFire", &LevelsController::GroundFire);
    r.Field("rankUpBadge", &LevelsController::rankUpBadge);
    r.Field("radialTimerBar", &LevelsController::radialTimerBar);
    r.Field("bigRadialTimerBar", &LevelsController::bigRadialTimerBar);
    r.Field("incomeText", &LevelsController::incomeText);
    r.Field("bunkerUnlockPopup", &LevelsController::bunkerUnlockPopup);
    r.Field("unlockMiniPanel", &LevelsController::unlockMiniPanel);
    r.Field("BunkerLine", &LevelsController::BunkerLine);
    r.Field("BunkerReviveTimer", &LevelsController::BunkerReviveTimer);
    r.Field("bunkerDistance", &LevelsController::bunkerDistance);
    r.Field("enemyUnits", &LevelsController::enemyUnits);
    r.Field("levelMangifed", &LevelsController::levelMangifed);
    r.Field("arrowPathControllers", &LevelsController::arrowPathControllers);
    r.Action("StarterMachines", &LevelsController::StarterMachines);
    r.Action("CheckUlockableMafias", &LevelsController::CheckUlockableMafias);
    r.Action("RepeateSameWave", &LevelsController::RepeateSameWave);
}

/*
 * Picks the base building an enemy should shoot and passes the fall of the last one to the
 * airship's playerLost.
 */
#include "game/base/BaseBuildlings.h"

#include "engine/core/Reflect.h"
#include "game/airship/PlayerController.h"
#include "game/state/GameManager.h"
#include "game/structures/DamagableBuilding.h"

SKY_REGISTER_COMPONENT(BaseBuildlings) {
    r.Field("damagableBuildings", &BaseBuildlings::damagableBuildings);
}

engine::Ref<BaseBuildlings> BaseBuildlings::instance;

engine::Transform* BaseBuildlings::GetBuildingToAttack() {
    // Each call scans from the front, so list order is attack order; empty references are passed
    // over like destroyed buildings.
    for (const engine::Ref<DamagableBuilding>& building : damagableBuildings)
        if (building && !building->isDestroyed) return &building->transform();
    GameManager* game = GameManager::instance.Get();
    if (!gameLost && !(game && game->hasLost)) {
        if (PlayerController* airship = PlayerController::instance.Get()) airship->playerLost();
        gameLost = true;
    }
    return nullptr;
}

/*
 * Forwards its two actions, one to the airship's playerLost and the other to the linked bunker
 * roster; each does nothing when its receiver is absent.
 */
#include "game/base/BaseManager.h"

#include "engine/core/Reflect.h"
#include "game/airship/PlayerController.h"
#include "game/bunkers/BunkersManager.h"

SKY_REGISTER_COMPONENT(BaseManager) {
    r.Field("PlayerArea", &BaseManager::PlayerArea);
    r.Action("OneSideHasLost", &BaseManager::OneSideHasLost);
    r.Action("GameOver", &BaseManager::GameOver);
}

engine::Ref<BaseManager> BaseManager::instance;

void BaseManager::OneSideHasLost() {
    if (PlayerController* airship = PlayerController::instance.Get()) airship->playerLost();
}

void BaseManager::GameOver() {
    if (PlayerArea) PlayerArea->GameOver();
}

#include "game/base/HeartsPanelController.h"

#include "engine/core/Reflect.h"
#include "game/airship/PlayerController.h"
#include "game/state/GameManager.h"
#include "game/state/VariablesExtensions.h"

SKY_REGISTER_COMPONENT(HeartsPanelController) {
    r.Field("hearts", &HeartsPanelController::hearts);
    r.Field("livesRemaining", &HeartsPanelController::livesRemaining);
    r.Action("OneHeartLost", &HeartsPanelController::OneHeartLost);
}

engine::Ref<HeartsPanelController> HeartsPanelController::instance;

void HeartsPanelController::OneHeartLost() {
    if (livesRemaining <= 0) return;
    // A unit reaching the end of its road after the level ended takes no heart.
    if (GameManager* game = GameManager::instance.Get(); game && game->LevelOver()) return;
    --livesRemaining;
    ++livesLost;
    CheckHearts(livesRemaining);
    VariablesExtensions::HapticFeedback(VariablesExtensions::HapticTypes::RigidImpact);
    if (livesRemaining == 0)
        if (PlayerController* airship = PlayerController::instance.Get()) {
            airship->NoteLossCause(PlayerController::LossCause::Lives);
            airship->playerLost();
        }
}

void HeartsPanelController::CheckHearts(int32_t value) {
    // Three hearts with value 1 hide indices 0 and 1. Signed arithmetic makes a value above the
    // heart count negative, which hides none.
    int64_t hide = static_cast<int64_t>(hearts.size()) - value;
    for (int64_t i = 0; i < hide && i < static_cast<int64_t>(hearts.size()); ++i)
        if (engine::GameObject* heart = hearts[static_cast<size_t>(i)].Get()) heart->SetActive(false);
}

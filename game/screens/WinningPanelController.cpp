/*
 * Fills in the winning panel once, at its start, from the level rewards and the airship.
 */
#include "game/screens/WinningPanelController.h"

#include <string>
#include <utility>

#include "engine/core/Reflect.h"
#include "game/airship/PlayerController.h"
#include "game/progression/LevelRewards.h"

void WinningPanelController::OnStart() {
    // Comes before the check below, so the rewards are shown even when there is no coin label or
    // airship.
    if (LevelRewards* rewards = LevelRewards::instance.Get()) rewards->ShowOnWinningPanel();
    PlayerController* airship = PlayerController::instance.Get();
    if (!coinText || !airship) return;
    std::string reward = "+";
    reward += std::to_string(airship->WiningReward);
    coinText->SetText(std::move(reward));
}

SKY_REGISTER_COMPONENT(WinningPanelController) {
    r.Field("Frames", &WinningPanelController::Frames);
    r.Field("coinText", &WinningPanelController::coinText);
}

#include "game/screens/WinningPanelController.h"

#include <string>

#include "engine/core/Reflect.h"
#include "game/airship/PlayerController.h"

void WinningPanelController::OnStart() {
    PlayerController* airship = PlayerController::instance.Get();
    if (coinText && airship) coinText->SetText("+" + std::to_string(airship->WiningReward));
}

SKY_REGISTER_COMPONENT(WinningPanelController) {
    r.Field("coinText", &WinningPanelController::coinText);
}

#include "game/state/StageTier.h"

#include "engine/core/Reflect.h"
#include "game/state/GameManager.h"
#include "game/state/LevelsController.h"

SKY_REGISTER_RECORD(StageTier) {
    r.Field("health", &StageTier::health);
    r.Field("unitSpeed", &StageTier::unitSpeed);
    r.Field("delays", &StageTier::delays);
    r.Field("reward", &StageTier::reward);
}

int32_t PlayedStage() {
    const GameManager* game = GameManager::instance.Get();
    if (!game || game->replayedLevel <= 0) return 1;
    return std::max(game->replayedStage, 1);
}

const StageTier& PlayedStageTier() {
    static const StageTier kAsAuthored;
    const LevelsController* levels = LevelsController::instance.Get();
    if (!levels) return kAsAuthored;
    const size_t index = static_cast<size_t>(PlayedStage() - 1);
    return index < levels->stageTiers.size() ? levels->stageTiers[index] : kAsAuthored;
}

float StageDelay(float seconds) {
    return seconds < 0 ? seconds : seconds * PlayedStageTier().delays;
}

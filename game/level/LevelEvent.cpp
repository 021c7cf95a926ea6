#include "game/level/LevelEvent.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "game/bullets/HitOrder.h"
#include "game/state/GameManager.h"
#include "game/state/StageTier.h"

SKY_REGISTER_COMPONENT(LevelEvent) {
    r.Field("seconds", &LevelEvent::seconds);
    r.Field("whenFallen", &LevelEvent::whenFallen);
    r.Field("onEvent", &LevelEvent::onEvent);
    r.Field("fired", &LevelEvent::fired);
}

void LevelEvent::OnStart() {
    watching_ = static_cast<bool>(whenFallen);
    seconds = StageDelay(seconds); // a harder stage of a won level comes on sooner
}

void LevelEvent::OnUpdate() {
    if (fired) return;
    const GameManager* game = GameManager::instance.Get();
    // From the first touch of Play's battle to its decided end; a paused battle's clock stands still.
    if (!game || game->playingState == GameManager::PlayingState::Idle || game->LevelOver()) return;
    clock_ += engine::time::Delta();
    if (!Due()) return;
    fired = true;
    onEvent.Invoke(&gameObject());
}

bool LevelEvent::Due() const {
    if (seconds >= 0 && clock_ >= seconds) return true;
    if (!watching_) return false;
    const engine::GameObject* target = whenFallen.Get();
    if (!target) return true;
    const TargetParts parts = FindTargetParts(*target);
    return parts.any() && !parts.anyStanding();
}

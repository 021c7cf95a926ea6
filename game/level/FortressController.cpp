#include "game/level/FortressController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "game/airship/PlayerController.h"
#include "game/bunkers/BunkerController.h"
#include "game/hud/FortressPanel.h"
#include "game/sound/SoundController.h"
#include "game/state/GameManager.h"
#include "game/structures/BuidlingController.h"

engine::Ref<FortressController> FortressController::instance;

SKY_REGISTER_COMPONENT(FortressController) {
    r.Field("parts", &FortressController::parts);
    r.Field("announceDistance", &FortressController::announceDistance);
    r.Field("bounty", &FortressController::bounty);
    r.Field("alarm", &FortressController::alarm);
    r.Field("fallSound", &FortressController::fallSound);
    r.Field("announced", &FortressController::announced);
    r.Field("fallen", &FortressController::fallen);
    r.Action("Announce", &FortressController::Announce);
}

namespace {
void Play(engine::AudioClip* clip) {
    if (clip && SoundController::instance) SoundController::instance->PlaySound(clip);
}

struct Health {
    double left = 0;
    double full = 0;
};

// A part removed from the scene counts as fallen; its full health is no longer known, so it drops
// out of both sums.
Health PartHealth(const engine::GameObject& part) {
    Health h;
    if (const auto* bunker = part.GetComponent<BunkerController>()) {
        h.full += bunker->_health;
        if (!bunker->isDestroyed) h.left += std::clamp(bunker->health, 0.0f, bunker->_health);
    }
    if (const auto* building = part.GetComponent<BuidlingController>()) {
        h.full += building->_health;
        if (!building->isDestroyed) h.left += std::clamp(building->Health, 0, building->_health);
    }
    return h;
}
} // namespace

float FortressController::HealthLeft() const {
    Health sum;
    for (const auto& ref : parts) {
        const engine::GameObject* part = ref.Get();
        if (!part) continue;
        Health h = PartHealth(*part);
        sum.left += h.left;
        sum.full += h.full;
    }
    return sum.full > 0 ? static_cast<float>(sum.left / sum.full) : 0.0f;
}

void FortressController::Announce() {
    if (announced || fallen) return;
    announced = true;
    if (FortressPanel* panel = FortressPanel::instance.Get()) {
        panel->ShowCard();
        panel->ShowHealth(HealthLeft());
    }
    Play(alarm);
}

void FortressController::OnUpdate() {
    if (fallen) return;
    const GameManager* game = GameManager::instance.Get();
    if (!game || game->playingState == GameManager::PlayingState::Idle) return;
    const float left = HealthLeft();
    if (left <= 0) {
        Fall();
        return;
    }
    if (game->LevelOver()) {
        if (FortressPanel* panel = FortressPanel::instance.Get()) panel->HideHealth();
        return;
    }
    if (!announced) {
        const PlayerController* airship = PlayerController::instance.Get();
        if (!airship) return;
        engine::vec3 d = airship->transform().position() - transform().position();
        if (d.x * d.x + d.z * d.z < announceDistance * announceDistance) Announce();
        return;
    }
    if (FortressPanel* panel = FortressPanel::instance.Get()) panel->ShowHealth(left);
}

void FortressController::Fall() {
    fallen = true;
    if (FortressPanel* panel = FortressPanel::instance.Get()) panel->HideHealth();
    Play(fallSound);
}

int32_t FortressController::BountyWon() {
    const FortressController* fortress = instance.Get();
    if (!fortress || fortress->HealthLeft() > 0) return 0;
    return std::max(0, fortress->bounty);
}

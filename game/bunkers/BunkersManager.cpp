/*
 * Publishes the roster as the shared instance on creation and installs the level-entry hook that
 * refreshes its bunkers. The remaining operations walk the authored bunker list directly and skip
 * empty references. Mana and lives are plain counters, and running out of lives is passed on to
 * the base as a lost side.
 */
#include "game/bunkers/BunkersManager.h"

#include "engine/core/Reflect.h"
#include "game/base/BaseManager.h"
#include "game/bunkers/BunkerController.h"
#include "game/state/GameHooks.h"

engine::Ref<BunkersManager> BunkersManager::instance;

SKY_REGISTER_COMPONENT(BunkersManager) {
    r.Field("bunkerControllers", &BunkersManager::bunkerControllers);
    r.Field("_ManaAmount", &BunkersManager::_ManaAmount);
    r.Field("livesRemaining", &BunkersManager::livesRemaining);
    r.Action("GameOver", &BunkersManager::GameOver);
    r.Action("OnEnemyPassed", &BunkersManager::OnEnemyPassed);
    r.Action("ChangeManaAmount", &BunkersManager::ChangeManaAmount);
    r.Action("_DestroyArrow", &BunkersManager::_DestroyArrow);
    r.Action("Starter", &BunkersManager::Starter);
}

void BunkersManager::OnCreate() {
    instance = this;
    // Entering a level from the stage selector: every bunker of the roster shows itself afresh.
    GameHooks::checkBunkersUnlockability = [] {
        // Looks the roster up when the hook runs instead of capturing this, so a newer roster
        // takes over without reinstalling anything.
        if (BunkersManager* roster = instance.Get())
            for (auto& bunker : roster->bunkerControllers)
                if (bunker) bunker->CheckUnlockability();
    };
}

void BunkersManager::GameOver() {
    for (auto& bunker : bunkerControllers)
        if (bunker) bunker->gameOver = true;
}

engine::Transform* BunkersManager::GetTargetForBunker(const engine::Transform* unite,
                                                      float MaxDistance) const {
    if (!unite) return nullptr;
    BunkerController* best = nullptr;
    // The starting value is also a hard cap: with a MaxDistance of 1500, a bunker 1200 away is
    // still passed over. On equal distances the earlier bunker in the list wins.
    float bestDistance = kNoBunkerBeyond;
    for (const auto& ref : bunkerControllers) {
        BunkerController* bunker = ref.Get();
        if (!bunker) continue;
        float d = glm::distance(bunker->transform().position(), unite->position());
        if (d <= MaxDistance && d < bestDistance && !bunker->soldierControllers.empty() &&
            !bunker->isDestroyed) {
            best = bunker;
            bestDistance = d;
        }
    }
    return best ? &best->transform() : nullptr;
}

void BunkersManager::OnEnemyPassed(TargetType) {
    // The first call drops the lives from 3 to 0 and later calls stop here, so the loss is
    // reported once.
    if (livesRemaining < 1) return;
    livesRemaining = 0;
    if (BaseManager* base = BaseManager::instance.Get()) base->OneSideHasLost();
}

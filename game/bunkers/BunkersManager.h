#pragma once
// The roster of the bunkers of one battlefield: stops them all when the game is over, finds the
// nearest armed bunker to a point, and keeps the side's mana and lives counters.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/state/Enums.h"

class BunkerController;

class BunkersManager : public engine::Component {
public:
    static constexpr float kNoBunkerBeyond = 1000;

    // --- Fields, in declaration order -------------------------------------------------------------
    static engine::Ref<BunkersManager> instance;
    std::vector<engine::Ref<BunkerController>> bunkerControllers;
    int32_t _ManaAmount = 130;
    int32_t livesRemaining = 3;
    bool DestroyArrow = false;

    // --- Operations -------------------------------------------------------------------------------
    void GameOver();
    engine::Transform* GetTargetForBunker(const engine::Transform* unite, float MaxDistance) const;
    bool AnyAvalibleTower() const { return false; }
    void OnEnemyPassed(TargetType targetType); // one passing enemy takes every life
    int32_t GetManaAmount() const { return _ManaAmount; }
    void ChangeManaAmount(int32_t value) { _ManaAmount += value; }
    void _DestroyArrow() { DestroyArrow = true; }
    void Starter() {}

    void OnCreate() override;
};

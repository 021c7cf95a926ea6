#pragma once
// One soldier of a bunker's garrison: its fire-rate countdown, damage and rank.

#include <cstdint>

struct SoldierController {
    static constexpr int32_t kTopRank = 5;

    float fireRateTimer = 10; // the live countdown; its authored value is also the reset value
    float _fireRateTimer = 10;
    float _Damage = 0;
    float _weaponFireRate = 0;
    int32_t lvl = 0; // rank 0..5; top-rank rockets take their super colour

    // Every soldier fights with the rocket launcher's tuning, whatever bunker it mans.
    void Starter();
    bool operator==(const SoldierController&) const = default;
};

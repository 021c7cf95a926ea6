#pragma once
// The player's lives, shown as hearts: each enemy unit reaching the end of its road takes one, and
// the last one lost loses the level.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class HeartsPanelController : public engine::Component {
public:
    static engine::Ref<HeartsPanelController> instance;
    std::vector<engine::Ref<engine::GameObject>> hearts; // one per life
    int32_t livesRemaining = 3;
    int32_t livesLost = 0; // in this battle: a win without any meets the level's first challenge

    void OneHeartLost();
    // Hides hearts from the front so that `value` remain shown; a hidden heart never comes back.
    void CheckHearts(int32_t value);

    void OnCreate() override { instance = this; }
};

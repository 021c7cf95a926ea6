#pragma once
// The "play now" banner on the start panel: once shown it stays up. Shown when a scene starts with
// a level reached higher than the last scene's (a win opened the next one), by its action, and on
// the desktop by the A key.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class PlayNow : public engine::Component {
public:
    static engine::Ref<PlayNow> instance;
    static int32_t shownForLevel; // the level reached when the last scene started; 0 before the first

    // --- Fields -----------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> Collection;

    // --- Actions ----------------------------------------------------------------------------------
    void PLayEffect();

    // --- Hooks ------------------------------------------------------------------------------------
    void OnCreate() override { instance = this; }
    void OnUpdate() override;

private:
    engine::Routine Effect();

    bool decided_ = false;
};

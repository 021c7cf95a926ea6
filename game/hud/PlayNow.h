#pragma once
// The "play now" banner: once shown it stays up. Shown by its action, or by the A key.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class PlayNow : public engine::Component {
public:
    static engine::Ref<PlayNow> instance;

    // --- Fields -----------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> Collection;

    // --- Actions ----------------------------------------------------------------------------------
    void PLayEffect();

    // --- Hooks ------------------------------------------------------------------------------------
    void OnCreate() override { instance = this; }
    void OnUpdate() override;

private:
    engine::Routine Effect();
};

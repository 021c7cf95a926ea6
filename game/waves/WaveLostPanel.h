#pragma once
// The panel that tells the player lost waves come back doubled ("2XEnemies").

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class WaveLostPanel : public engine::Component {
public:
    static engine::Ref<WaveLostPanel> instance;
    engine::Ref<engine::Animation> _animation;

    void PlayLostWaves();

    void OnCreate() override { instance = this; }

private:
    engine::Routine LostWaves();
};

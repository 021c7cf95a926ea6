#pragma once
// Cash flying to the counter: waves of coins that start over the battlefield and land on the cash
// counter. A sent reward is credited when its wave turns for the counter.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

class XP_CollectionPanel : public engine::Component {
public:
    static engine::Ref<XP_CollectionPanel> instance;
    float speed = 10;
    int32_t amount = 10;
    int32_t DesiredAmount = 10000;
    int32_t CashWavesAmount = 20;
    engine::TemplateRef cashWaves;              // the wave (it carries a CashWavesHandler)
    engine::Ref<engine::Transform> _CoinOrigin; // where the waves land: the cash counter

    // A wave from the canvas point `pos` that pays `reward` on its way to the counter.
    void SendReward(engine::vec3 pos, int32_t reward);
    // A wave from over the world object `pos` (eight units above it) to the counter; pays nothing.
    void PlayCahswaves(engine::GameObject* pos, float reward);

    void OnCreate() override { instance = this; }

private:
    engine::GameObject* NewWave(engine::vec2 canvasPoint);
    engine::Routine SecondMove(engine::Ref<engine::GameObject> wave, int32_t reward);
    engine::Routine WaveFromWorld(engine::vec3 from);
};

// Moves a canvas widget to a canvas point over `seconds` (it follows no world point).
void MoveOnCanvas(engine::GameObject& widget, engine::vec2 to, float seconds);

#pragma once
// The next wave's countdown: a radial bar over this spot that fills as the time runs out, then goes.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

class RadialBarCircle30;

class WaveIndicatorController : public engine::Component {
public:
    static engine::Ref<WaveIndicatorController> instance;
    engine::TemplateRef IndicatorObject;              // carries a RadialBarCircle30
    engine::Ref<RadialBarCircle30> radialBarCircle30; // the countdown shown, if any

    // A countdown of `timer` seconds; one already running gives way to it.
    void PepareNextWave(float timer);
    void SetProgress(float value, float maxValue);

    void OnCreate() override { instance = this; }

private:
    engine::Routine Countdown(float timer);
    engine::RoutineHandle countdown_;
    void RemoveIndicator();
};

#include "game/waves/WaveIndicatorController.h"

#include "engine/core/Clock.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "game/canvas/MainCanvas.h"
#include "game/hud/RadialBarCircle30.h"
#include "game/state/StageTier.h"

engine::Ref<WaveIndicatorController> WaveIndicatorController::instance;

SKY_REGISTER_COMPONENT(WaveIndicatorController) {
    r.Field("IndicatorObject", &WaveIndicatorController::IndicatorObject);
    r.Field("radialBarCircle30", &WaveIndicatorController::radialBarCircle30);
    r.Action("PepareNextWave", &WaveIndicatorController::PepareNextWave);
}

void WaveIndicatorController::PepareNextWave(float timer) {
    if (!IndicatorObject) return;
    StopRoutine(countdown_);
    RemoveIndicator();
    engine::Transform* panel = nullptr;
    if (MainCanvas* canvas = MainCanvas::instance.Get()) panel = canvas->RadialBarsPanel.Get();
    engine::GameObject* indicator = engine::Instantiate(*IndicatorObject.ptr, panel);
    if (!indicator) return;
    radialBarCircle30 = indicator->GetComponent<RadialBarCircle30>();
    if (radialBarCircle30) radialBarCircle30->Iniltize(&transform(), {0, 2, 0});
    // On a harder stage of a won level the wave comes sooner and its countdown runs as much shorter.
    countdown_ = StartRoutine(Countdown(StageDelay(timer)));
    if (!countdown_) RemoveIndicator(); // an inactive object runs no countdown
}

void WaveIndicatorController::SetProgress(float value, float maxValue) {
    RadialBarCircle30* bar = radialBarCircle30.Get();
    if (!bar || !bar->_image) return;
    // With 1 s of 4 gone the fill is 0.25. A length of 0 or less shows a full bar instead of
    // dividing by zero.
    bar->_image->fillAmount = maxValue > 0 ? (1 / maxValue) * value : 1;
}

engine::Routine WaveIndicatorController::Countdown(float timer) {
    float elapsed = 0;
    // A timer of 0 or less skips the loop, and the bar is removed straight away.
    while (elapsed < timer) {
        // Scaled game time, so a paused game holds the countdown.
        elapsed += engine::time::Delta();
        SetProgress(elapsed, timer);
        // Waiting after the update lets the full bar last to the end of its frame before it is
        // removed.
        co_await engine::EndOfFrame{};
    }
    RemoveIndicator();
}

// Does nothing when no bar is up, so it can be called at any stage of a countdown.
void WaveIndicatorController::RemoveIndicator() {
    if (RadialBarCircle30* bar = radialBarCircle30.Get()) engine::Destroy(&bar->gameObject());
    radialBarCircle30 = nullptr;
}

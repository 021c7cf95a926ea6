/*
 * Slides the bar to the latest progress value and then writes the percentage. SetWarProgress stops
 * a running slide and starts a new one from where the bar stands, so calls in quick succession do
 * not make it jump, and a slide cut short writes no text.
 */
#include "game/front/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Reflect.h"
#include "engine/core/World.h"

engine::Ref<ProgressBar> ProgressBar::instance;

SKY_REGISTER_COMPONENT(ProgressBar) {
    r.Field("_slider", &ProgressBar::_slider);
    r.Field("percentageText", &ProgressBar::percentageText);
    r.Field("_animation", &ProgressBar::_animation);
    r.Field("collection", &ProgressBar::collection);
    r.Action("Starter", &ProgressBar::Starter);
    r.Action("SetWarProgress", &ProgressBar::SetWarProgress);
}

void ProgressBar::Starter() {
    if (collection) collection->SetActive(true);
}

void ProgressBar::SetWarProgress(float value) {
    StopAllRoutines();
    StartRoutine(Slide(value));
}

float ProgressBar::GetDataToSave() const {
    return _slider ? _slider->value() : 0.0f;
}

engine::Routine ProgressBar::Slide(float value) {
    if (!_slider) co_return;
    float start = _slider->value();
    float elapsed = 0;
    while (elapsed < kSlideSeconds) {
        elapsed += engine::time::Delta();
        // The clamp makes the last step land on the target even when a frame overshoots: from 0.2
        // to 0.6 the bar is at 0.4 half way and ends at 0.6.
        _slider->value(start + std::clamp(elapsed / kSlideSeconds, 0.0f, 1.0f) * (value - start));
        co_await engine::NextFrame{};
    }
    float v = _slider->value();
    // The two subtractions leave the size of v, and the cast drops the fraction, so a third shows
    // as 33%.
    int percent = static_cast<int>(std::fabs((1.0f - v) - 1.0f) * 100.0f);
    if (percentageText) percentageText->SetText(std::to_string(percent) + "%");
    if (_animation) _animation->Play("PerceText");
}

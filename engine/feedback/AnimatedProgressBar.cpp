/*
 * Keeps the fill aimed at apart from the fill on screen and lets one tween carry the second toward
 * the first. Both the slide and the immediate path draw through Show, so a new slide starts from
 * what was last shown, even when it interrupts another.
 */
#include "engine/feedback/AnimatedProgressBar.h"

#include <cmath>

#include "engine/core/Reflect.h"

namespace engine::feedback {

void AnimatedProgressBar::OnCreate() {
    if (!fillImage) fillImage = GetComponent<ui::Image>();
    Show(shown_);
}

void AnimatedProgressBar::SetTargetFill(float fill) {
    // A hit on something with no health left (0 of 0) asks for no number at all: keep the bar.
    if (std::isnan(fill)) return;
    fill = Clamp01(fill);
    // Setting the same target again at rest needs no tween from a value to itself.
    if (fill == target_ && !slide_.IsActive() && shown_ == fill) return;
    target_ = fill;
    slide_.Kill();
    slide_ =
        tween::FloatTo(shown_, target_, duration, [this](float v) { Show(v); }).SetEase(ease).SetLink(*this);
}

void AnimatedProgressBar::SetFillImmediately(float fill) {
    if (std::isnan(fill)) return;
    // The slide dies first, or its next step would overwrite the fill set here.
    slide_.Kill();
    target_ = Clamp01(fill);
    Show(target_);
}

void AnimatedProgressBar::Show(float fill) {
    shown_ = fill;
    if (ui::Image* image = fillImage.Get()) image->fillAmount = fill;
}

SKY_REGISTER_COMPONENT(AnimatedProgressBar) {
    r.Field("fillImage", &AnimatedProgressBar::fillImage);
    r.Field("duration", &AnimatedProgressBar::duration);
    r.Field("ease", &AnimatedProgressBar::ease);
    r.Action("SetTargetFill", &AnimatedProgressBar::SetTargetFill);
    r.Action("SetFillImmediately", &AnimatedProgressBar::SetFillImmediately);
}

} // namespace engine::feedback

#pragma once
// A bar whose shown fill slides toward a target fill (both 0..1), drawn through an image's fill
// amount. It starts full. Health bars move the target on every hit; the slide makes the loss read.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"

namespace engine::feedback {

class AnimatedProgressBar : public Component {
public:
    Ref<ui::Image> fillImage; // the bar's fill; empty: the image on this object, if any
    float duration = 0.3f;    // game seconds from the shown fill to a new target
    tween::Ease ease = tween::Ease::OutQuad;

    float targetFill() const { return target_; }
    float shownFill() const { return shown_; }
    void SetTargetFill(float fill); // clamped to 0..1; the shown fill slides there
    void ChangeTargetFill(float delta) { SetTargetFill(target_ + delta); }
    void SetFillImmediately(float fill); // both at once, no slide

    void OnCreate() override;

private:
    void Show(float fill);
    float target_ = 1;
    float shown_ = 1;
    tween::Tween slide_;
};

} // namespace engine::feedback

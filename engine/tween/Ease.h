#pragma once
// Easing curves of the value animations: how a tween's progress (0..1 of its duration) becomes the
// fraction of the way from its start value to its end value. Every curve starts at 0 and ends at 1.

#include <cstdint>

namespace engine::tween {

enum class Ease : int32_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction for progress t; t is clamped to 0..1. Back and elastic curves overshoot in between.
float Evaluate(Ease ease, float t);

} // namespace engine::tween

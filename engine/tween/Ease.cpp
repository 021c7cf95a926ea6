/*
 * Turns a tween's progress into an eased fraction. Evaluate settles both ends before it picks a
 * curve, so the formulas only see t strictly between 0 and 1 and need not be exact at the ends.
 * The registration at the bottom gives each curve a name and number for reflection.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Reflect.h"

namespace engine::tween {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f; // the classic overshoot of about 10 %

float OutBounce(float t) {
    // Four ever smaller hops, as a dropped ball settles.
    constexpr float n = 7.5625f, d = 2.75f;
    // The pieces meet at height 1: at t = 1/d this one gives n/d² = 1, and the next starts with u
    // = -0.5/d, so 0.25 + 0.75 = 1.
    if (t < 1 / d) return n * t * t;
    float u;
    if (t < 2 / d) {
        u = t - 1.5f / d;
        return n * u * u + 0.75f;
    }
    if (t < 2.5f / d) {
        u = t - 2.25f / d;
        return n * u * u + 0.9375f;
    }
    u = t - 2.625f / d;
    return n * u * u + 0.984375f;
}
} // namespace

float Evaluate(Ease ease, float t) {
    // Written as a negated test so that NaN also gives 0.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return 0.5f * (1 - std::cos(kPi * t));
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2 - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        float u = 1 - t;
        return 1 - u * u * u;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4 * t * t * t;
        float u = 2 - 2 * t;
        return 1 - u * u * u / 2;
    }
    case Ease::InBack:
        return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
        float u = t - 1;
        return 1 + u * u * ((kBack + 1) * u + kBack);
    }
    case Ease::InOutBack: {
        // The larger overshoot suits the half-length pieces; both halves give 0.5 at t = 0.5, so
        // the curve has no jump.
        constexpr float s = kBack * 1.525f;
        if (t < 0.5f) {
            float u = 2 * t;
            return 0.5f * u * u * ((s + 1) * u - s);
        }
        float u = 2 * t - 2;
        return 0.5f * (u * u * ((s + 1) * u + s) + 2);
    }
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::OutElastic:
        // At t = 1 this formula would give about 1.0005; the early return above makes the end
        // exact.
        return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    }
    // Reached for a number outside the enum, which then runs linearly.
    return t;
}

// The numbers repeat the enumerators' order in Ease.h, so inserting a curve in the middle shifts
// both.
SKY_REGISTER_ENUM_NAMED(Ease, Ease, "Ease",
                        {{"Linear", 0},
                         {"InSine", 1},
                         {"OutSine", 2},
                         {"InOutSine", 3},
                         {"InQuad", 4},
                         {"OutQuad", 5},
                         {"InOutQuad", 6},
                         {"InCubic", 7},
                         {"OutCubic", 8},
                         {"InOutCubic", 9},
                         {"InBack", 10},
                         {"OutBack", 11},
                         {"InOutBack", 12},
                         {"OutBounce", 13},
                         {"OutElastic", 14}});

} // namespace engine::tween

/*
 * Builds the turning points of punches and shakes as offsets from a start value, and samples the
 * path through them. SwingCount fixes how many keys there are, a builder fills them with zero as
 * the last, and SampleKeys gives each key an equal share of the progress. JumpHeight needs no keys
 * and computes its parabolas directly.
 */
#include "engine/tween/Motion.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {
namespace {
constexpr float kPi = 3.14159265358979f;

vec3 RandomUnit(Random& random) {
    // Uniform on the sphere: a uniform height and a uniform angle around the vertical.
    float z = random.Range(-1.0f, 1.0f);
    float a = random.Range(0.0f, 2 * kPi);
    // Rounding can push 1 - z * z slightly below zero, which would make the root NaN.
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

// `dir` turned by up to `degrees` about a random axis square to it.
vec3 Deviate(Random& random, vec3 dir, float degrees) {
    if (degrees <= 0) return dir;
    vec3 axis = glm::cross(dir, RandomUnit(random));
    // A random vector nearly parallel to dir gives no usable axis, and normalizing it would divide
    // by almost zero.
    if (glm::dot(axis, axis) < 1e-8f) return dir;
    float angle = random.Range(-degrees, degrees);
    return glm::normalize(AngleAxis(angle, glm::normalize(axis)) * dir);
}
} // namespace

int SwingCount(int vibrato, float duration) {
    float n = static_cast<float>(std::max(vibrato, 0)) * std::max(duration, 0.0f);
    // The fraction is dropped: 10 per second over 0.58 s gives 5 swings, over 0.1 s the minimum of
    // 2. That minimum also keeps n - 1 above zero for the builders' divisions.
    return std::max(2, static_cast<int>(n));
}

void BuildPunchKeys(Keys& keys, vec3 punch, float duration, int vibrato, float elasticity) {
    int n = SwingCount(vibrato, duration);
    float e = Clamp01(elasticity);
    keys.clear();
    keys.reserve(static_cast<size_t>(n));
    keys.push_back(punch);
    for (int i = 1; i < n - 1; ++i) {
        float reach = 1 - static_cast<float>(i) / static_cast<float>(n - 1);
        // With n = 5 and e = 1 the keys are 1, -0.75, 0.5, -0.25 and 0 times punch; with e = 0 the
        // odd ones are zero, so nothing passes below the start.
        keys.push_back(i % 2 ? -punch * (reach * e) : punch * reach);
    }
    keys.push_back(vec3(0));
}

void BuildShakeKeys(Keys& keys, Random& random, float duration, vec3 strength, int vibrato, float randomness,
                    bool fadeOut, ShakeRandomness mode) {
    int n = SwingCount(vibrato, duration);
    float spread = std::clamp(randomness, 0.0f, 180.0f);
    keys.clear();
    keys.reserve(static_cast<size_t>(n));
    vec3 dir = RandomUnit(random);
    const vec3 axis = dir;
    for (int i = 0; i < n - 1; ++i) {
        float reach = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(n - 1) : 1;
        if (i > 0) {
            // Full turns away from the previous swing, so the direction wanders; Harmonic turns
            // from the first axis each time, by at most a quarter of the spread (90 gives 22.5
            // degrees).
            if (mode == ShakeRandomness::Full)
                dir = Deviate(random, -dir, spread);
            else
                dir = Deviate(random, (i % 2 ? -axis : axis), spread * 0.25f);
        }
        keys.push_back(dir * strength * reach);
    }
    keys.push_back(vec3(0));
}

vec3 SampleKeys(const Keys& keys, float u) {
    if (keys.empty()) return vec3(0);
    float n = static_cast<float>(keys.size());
    // Overshooting eases are cut off here. With 5 keys, u = 0.5 gives pos 2.5, halfway from
    // keys[1] to keys[2].
    float pos = std::clamp(u, 0.0f, 1.0f) * n;
    // At u = 1 pos equals the key count; the cap keeps the last key, and f = 1 then lands exactly
    // on it.
    size_t i = std::min(static_cast<size_t>(pos), keys.size() - 1);
    float f = std::min(pos - static_cast<float>(i), 1.0f);
    float s = 0.5f * (1 - std::cos(kPi * f));
    vec3 a = i == 0 ? vec3(0) : keys[i - 1];
    return a + (keys[i] - a) * s;
}

float JumpHeight(float t, float power, int jumps) {
    int hops = std::max(jumps, 1);
    float p = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(hops);
    float f = p - std::floor(p);
    if (t >= 1) f = 0;
    // f * (1 - f) peaks at 0.25, so the factor 4 makes each hop reach power: with 2 jumps, at t =
    // 0.25 and 0.75.
    return 4 * power * f * (1 - f);
}

} // namespace engine::tween

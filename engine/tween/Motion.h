#pragma once
// The shapes of the springy tweens: a punch's and a shake's turning points, the path between them,
// and a jump's hops. Offsets are from the start value; every shape ends at offset zero.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/internal/ObjectPool.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

// Turning points live in the pool: a tween slot made for a hit's punch takes memory a finished one gave back.
using Keys = PooledVector<vec3>;

// How many swings a springy tween makes: `vibrato` per second, never fewer than two.
int SwingCount(int vibrato, float duration);

// Out to `punch`, then back and forth with a linearly shrinking reach, the backward swings
// scaled by `elasticity`, and finally to zero.
void BuildPunchKeys(Keys& keys, vec3 punch, float duration, int vibrato, float elasticity);

// Swings of up to `strength` per axis in directions drawn from `random`, shrinking to nothing
// when `fadeOut`, and finally to zero.
void BuildShakeKeys(Keys& keys, Random& random, float duration, vec3 strength, int vibrato, float randomness,
                    bool fadeOut, ShakeRandomness mode);

// The offset at eased progress u (0..1) along the turning points, starting from zero; each swing
// slows into its turning point.
vec3 SampleKeys(const Keys& keys, float u);

// Height above the straight line at progress t (0..1) of `jumps` equal parabolic hops.
float JumpHeight(float t, float power, int jumps);

} // namespace engine::tween

#pragma once
// How much a hit takes from a whole-numbered health: the damage truncated toward zero (a hit of
// 24.9 takes 24). Hits beyond the range of a 32-bit health take all there is; a hit that is not a
// number takes nothing.

#include <cmath>
#include <cstdint>
#include <limits>

inline int32_t WholeDamage(float damage) {
    if (std::isnan(damage)) return 0;
    if (damage >= 2147483520.0f) return std::numeric_limits<int32_t>::max();
    if (damage <= -2147483520.0f) return std::numeric_limits<int32_t>::min() + 1;
    return static_cast<int32_t>(damage);
}

// The same truncation for float healths (the airship, enemy units).
inline float WholeDamageF(float damage) {
    return std::isnan(damage) ? 0.0f : std::trunc(damage);
}

// health - damage without wrapping around.
inline int32_t SubtractHealth(int32_t health, int32_t damage) {
    int64_t left = static_cast<int64_t>(health) - damage;
    if (left < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (left > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(left);
}

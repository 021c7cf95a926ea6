/*
 * Produces random numbers from a 64-bit state that NextU32 steps once per call. Value and both
 * ranges draw through it, so the order of calls decides what each one gets.
 */
#include "engine/core/Random.h"

#include "engine/core/World.h"

namespace engine {

void Random::Seed(uint64_t seed) {
    state_ = 0;
    // Setting the low bit keeps the increment odd, which the generator needs for its full period.
    inc_ = (seed << 1u) | 1u;
    NextU32();
    state_ += seed;
    NextU32();
}

uint32_t Random::NextU32() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::Value() {
    return static_cast<float>(NextU32() >> 8) / static_cast<float>(0xFFFFFF);
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range draws nothing, so the stream does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The draw is scaled into the span: for Range(0, 10), 0x80000000 * 10 >> 32 gives 5.
    auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive +
                            static_cast<int64_t>((static_cast<uint64_t>(NextU32()) * span) >> 32));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Random& SharedRandom() {
    return World::Current().random();
}

} // namespace engine

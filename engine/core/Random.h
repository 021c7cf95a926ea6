#pragma once
// The shared random generator: one seeded stream for the whole game, so a headless run with the same
// seed and input plays the same. Our own generator (PCG32), identical on every platform.

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0x5eed) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    float Value();                                 // [0, 1]
    int Range(int minInclusive, int maxExclusive); // min when the range is empty
    float Range(float minInclusive, float maxInclusive);

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

// The current world's generator.
Random& SharedRandom();

} // namespace engine

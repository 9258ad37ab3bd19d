#pragma once

#include <cstdint>

#include "engine/random/Xorshift32.h"

// The city builders' dice, seeded per block or per piece, so the district looks the same on every
// run whatever else drew random numbers before it.
class CityDice {
public:
    explicit CityDice(uint32_t seed) : generator_(seed) {}

    uint32_t Next() { return generator_.Next(); }
    // In [0, 1).
    float Unit() { return static_cast<float>(Next() % 65536u) / 65536.0f; }
    // In [lo, hi].
    int Between(int lo, int hi) {
        return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1));
    }
    float Between(float lo, float hi) { return lo + (hi - lo) * Unit(); }

private:
    engine::Xorshift32 generator_;
};

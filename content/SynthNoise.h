#pragma once

#include <cstdint>

#include "engine/random/Xorshift32.h"

// Seeded white noise and random draws for the sounds made in code: the same seed gives the same
// sound on every run and machine, which std::random's distributions do not promise.
class SynthNoise {
public:
    explicit SynthNoise(uint32_t seed) : generator_(seed) {}

    // White noise in [-1, 1).
    float White() {
        return static_cast<float>(static_cast<int32_t>(Next())) * (1.0f / 2147483648.0f);
    }
    // Uniform in [lo, hi).
    float Uniform(float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
    }

private:
    uint32_t Next() { return generator_.Next(); }

    engine::Xorshift32 generator_;
};

#pragma once

#include <cstdint>

// Seeded white noise and random draws for the sounds made in code (xorshift32): the same seed
// gives the same sound on every run and machine, which std::random's distributions do not promise.
class SynthNoise {
public:
    explicit SynthNoise(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {
        if (state_ == 0) {
            state_ = 1;
        }
    }

    // White noise in [-1, 1).
    float White() {
        return static_cast<float>(static_cast<int32_t>(Next())) * (1.0f / 2147483648.0f);
    }
    // Uniform in [lo, hi).
    float Uniform(float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
    }

private:
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

    uint32_t state_;
};

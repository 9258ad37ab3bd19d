#pragma once

#include <cstdint>

// A small random generator of the city builders' own (xorshift), seeded per block or per piece,
// so the district looks the same on every run whatever else drew random numbers before it.
class CityDice {
public:
    explicit CityDice(uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {
        if (state_ == 0) {
            state_ = 1;
        }
    }

    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // In [0, 1).
    float Unit() { return static_cast<float>(Next() % 65536u) / 65536.0f; }
    // In [lo, hi].
    int Between(int lo, int hi) {
        return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1));
    }
    float Between(float lo, float hi) { return lo + (hi - lo) * Unit(); }

private:
    uint32_t state_;
};

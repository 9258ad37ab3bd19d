#pragma once

#include <cstdint>

namespace engine {

// A tiny generator with its own state (xorshift32) for things built from a seed of their own, a
// city block or a synthesised sound, so that they come out the same on every run and machine
// whatever else drew random numbers before them. The seed is spread first, so neighbouring seeds
// start far apart.
class Xorshift32 {
public:
    explicit Xorshift32(uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {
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

private:
    uint32_t state_;
};

}  // namespace engine

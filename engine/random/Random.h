#pragma once

#include <cstdint>

namespace engine {

// The process-wide random generator shared by all game code (main thread only). A given seed
// gives the same sequence on every run and platform: the engine is std::mt19937, whose output
// the standard fixes, and the mapping to ranges is our own rather than std::uniform_*.
// Until Seed is called the generator is seeded from the clock at first use.
class Random {
public:
    static void Seed(uint32_t seed);

    // Uniform in [a, b), b excluded; a when b <= a.
    static int Range(int a, int b);
    // Uniform in [a, b], both ends included; a when a == b, and within [b, a] when b < a.
    static float Range(float a, float b);
    // Uniform in [0, 1], both ends included.
    static float Value();
};

}  // namespace engine

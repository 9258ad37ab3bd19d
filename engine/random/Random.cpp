#include "engine/random/Random.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace engine {

namespace {

struct Generator {
    std::mt19937 engine;
    bool seeded = false;
};

Generator& Shared() {
    static Generator generator;
    return generator;
}

uint32_t Next() {
    Generator& generator = Shared();
    if (!generator.seeded) {
        auto ticks =
            static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
        generator.engine.seed(static_cast<uint32_t>(ticks ^ (ticks >> 32)));
        generator.seeded = true;
    }
    return static_cast<uint32_t>(generator.engine());
}

}  // namespace

void Random::Seed(uint32_t seed) {
    Generator& generator = Shared();
    generator.engine.seed(seed);
    generator.seeded = true;
}

int Random::Range(int a, int b) {
    if (b <= a) {
        return a;
    }
    // The span fits in 32 bits unsigned for any pair of ints. Draws past the largest multiple
    // of the span are rejected so every result is equally likely.
    auto span = static_cast<uint32_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
    uint32_t limit = UINT32_MAX - (UINT32_MAX % span + 1) % span;
    uint32_t draw = Next();
    while (draw > limit) {
        draw = Next();
    }
    return static_cast<int>(static_cast<int64_t>(a) + draw % span);
}

float Random::Range(float a, float b) {
    float value = a + (b - a) * Value();
    // Rounding must not step outside the ends the caller asked for.
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

float Random::Value() {
    return static_cast<float>(Next() / static_cast<double>(UINT32_MAX));
}

}  // namespace engine

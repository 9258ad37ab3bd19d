#include "engine/random/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

using engine::Random;

namespace {

std::vector<float> Draw(uint32_t seed) {
    Random::Seed(seed);
    std::vector<float> values;
    for (int i = 0; i < 20; ++i) {
        values.push_back(static_cast<float>(Random::Range(0, 1000)));
        values.push_back(Random::Range(-5.0f, 5.0f));
        values.push_back(Random::Value());
    }
    return values;
}

}  // namespace

TEST(Random, SameSeedGivesSameSequence) {
    EXPECT_EQ(Draw(1234), Draw(1234));
    EXPECT_NE(Draw(1234), Draw(1235));
}

TEST(Random, SeededSequenceIsFixed) {
    // Saved replays and --seed runs depend on these staying the same across builds.
    Random::Seed(42);
    std::vector<int> values;
    for (int i = 0; i < 8; ++i) {
        values.push_back(Random::Range(0, 100));
    }
    EXPECT_EQ(values, (std::vector<int>{42, 67, 76, 14, 26, 35, 20, 24}));
}

TEST(Random, IntRangeExcludesUpperEndAndCoversTheRest) {
    struct Case {
        int a, b;
    };
    const Case cases[] = {{0, 1}, {0, 6}, {-3, 3}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 4, INT_MAX}};
    Random::Seed(99);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = Random::Range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.b - c.a)) << c.a << ".." << c.b;
    }
}

TEST(Random, IntRangeSpanningAllIntsStaysInRange) {
    Random::Seed(5);
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, EmptyOrReversedRangeGivesLowerArgument) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
    struct Case {
        float a, b;
    };
    const Case cases[] = {{0, 1}, {-2.5f, 7.25f}, {0.1f, 1e8f}, {5, 1}};
    Random::Seed(3);
    for (const Case& c : cases) {
        float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        for (int i = 0; i < 2000; ++i) {
            float v = Random::Range(c.a, c.b);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
        }
    }
}

TEST(Random, ValueSpansTheUnitInterval) {
    Random::Seed(11);
    float lo = 1, hi = 0;
    for (int i = 0; i < 10000; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}

#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

using engine::Mathf;

namespace {

struct AngleCase {
    float from;
    float to;
    float expected;
};

}  // namespace

TEST(Mathf, DeltaAngleIsShortestSignedDifferenceInHalfOpenRange) {
    const AngleCase cases[] = {
        {350, 10, 20}, {10, 350, -20}, {0, 180, 180},  {180, 0, 180}, {0, 190, -170},
        {-30, 30, 60}, {720, 10, 10},  {0, -540, 180}, {90, 90, 0},   {-1e-6f, 0, 1e-6f},
    };
    for (const AngleCase& c : cases) {
        float delta = Mathf::DeltaAngle(c.from, c.to);
        EXPECT_NEAR(delta, c.expected, 1e-4f) << c.from << " -> " << c.to;
        EXPECT_GT(delta, -180.0f);
        EXPECT_LE(delta, 180.0f);
    }
}

TEST(Mathf, LerpAngleTakesTheShorterArcAndClampsT) {
    struct Case {
        float a, b, t, expected;
    };
    const Case cases[] = {
        {350, 10, 0.5f, 360},   // through 0, not back through 180
        {10, 350, 0.5f, 0},     //
        {350, 10, 0.25f, 355},  //
        {0, 270, 0.5f, -45},    // 270 is 90 the other way
        {350, 10, 2.0f, 370},   // t clamped to 1
        {350, 10, -1.0f, 350},  // t clamped to 0
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::LerpAngle(c.a, c.b, c.t), c.expected, 1e-4f)
            << c.a << " -> " << c.b << " at " << c.t;
    }
}

TEST(Mathf, LerpClampsTAndHitsBothEndsExactly) {
    struct Case {
        float t, clamped, unclamped;
    };
    const Case cases[] = {{-1, 0, -10}, {0, 0, 0}, {0.25f, 2.5f, 2.5f}, {1, 10, 10}, {2, 10, 20}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, c.t), c.clamped) << c.t;
        EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, c.t), c.unclamped) << c.t;
    }
    // a + (b - a) * t would miss these by one rounding step.
    EXPECT_EQ(Mathf::Lerp(7.7f, 0.3f, 1.0f), 0.3f);
    EXPECT_EQ(Mathf::Lerp(-3.3f, 1e7f, 0.0f), -3.3f);
}

TEST(Mathf, InverseLerpClampsAndTreatsEqualEndsAsZero) {
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(0, 10, 2.5f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 0, 2.5f), 0.75f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(0, 10, 20), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(0, 10, -5), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(3, 3, 7), 0.0f);
}

TEST(Mathf, RepeatWrapsIntoHalfOpenRange) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(370, 360), 10);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-10, 360), 350);
    EXPECT_FLOAT_EQ(Mathf::Repeat(720, 360), 0);
    EXPECT_LT(Mathf::Repeat(-1e-6f, 360), 360.0f);  // rounds to 360 without care
    EXPECT_FLOAT_EQ(Mathf::Repeat(5, 0), 0);
}

TEST(Mathf, MoveTowardsNeverOvershoots) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(10, 0, 3), 7);
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10, 350, 5), 5);
    EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10.0f);
}

TEST(Mathf, SmoothStepEasesBetweenEndsWithClampedT) {
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(2, 4, 0), 2);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(2, 4, 0.5f), 3);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(2, 4, 0.25f), 2 + 2 * 0.15625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(2, 4, 3), 4);
}

TEST(Mathf, ApproximatelyAllowsOnlyRoundingDifferences) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, -0.0f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-5f));
}

TEST(Mathf, SignCountsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.5f), -1.0f);
}

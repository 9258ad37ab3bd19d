#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

using engine::Ease;
using engine::Easing;

namespace {

struct Case {
    Ease ease;
    const char* name;
    float t;
    float expected;
};

// One point inside the curve per easing; Back and Elastic show their overshoot.
const Case kCases[] = {
    {Ease::Linear, "Linear", 0.5f, 0.5f},
    {Ease::InQuad, "InQuad", 0.5f, 0.25f},
    {Ease::OutQuad, "OutQuad", 0.5f, 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.25f, 0.125f},
    {Ease::InCubic, "InCubic", 0.5f, 0.125f},
    {Ease::OutCubic, "OutCubic", 0.5f, 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.75f, 0.9375f},
    {Ease::InSine, "InSine", 0.5f, 0.29289322f},
    {Ease::OutSine, "OutSine", 0.5f, 0.70710678f},
    {Ease::InOutSine, "InOutSine", 0.25f, 0.14644661f},
    {Ease::InBack, "InBack", 0.5f, -0.0876975f},
    {Ease::OutBack, "OutBack", 0.5f, 1.0876975f},
    {Ease::OutBounce, "OutBounce", 0.5f, 0.765625f},
    {Ease::OutElastic, "OutElastic", 0.5f, 1.015625f},
};

}  // namespace

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndClampsProgress) {
    for (const Case& c : kCases) {
        EXPECT_EQ(Easing::Evaluate(c.ease, 0.0f), 0.0f) << c.name;
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.0f), 1.0f) << c.name;
        EXPECT_EQ(Easing::Evaluate(c.ease, -0.5f), 0.0f) << c.name;
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.5f), 1.0f) << c.name;
    }
}

TEST(Easing, CurvesHaveTheirShape) {
    for (const Case& c : kCases) {
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f) << c.name;
    }
}

TEST(Easing, DefaultIsOutQuad) {
    EXPECT_EQ(Ease::Default, Ease::OutQuad);
}

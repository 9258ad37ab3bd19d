#include "engine/math/Vectors.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "tests/engine/math/VectorExpect.h"

using engine::Vectors;

using namespace vector_expect;

TEST(Vectors, LerpClampsT) {
    glm::vec3 a(0, 0, 0), b(2, 4, -6);
    ExpectNear(Vectors::Lerp(a, b, 0.5f), {1, 2, -3});
    ExpectNear(Vectors::Lerp(a, b, -1), a);
    ExpectNear(Vectors::Lerp(a, b, 2), b);
    ExpectNear(Vectors::LerpUnclamped(a, b, 2), {4, 8, -12});
    glm::vec2 flat = Vectors::Lerp(glm::vec2(0, 0), glm::vec2(4, 2), 5);
    EXPECT_FLOAT_EQ(flat.x, 4);
    EXPECT_FLOAT_EQ(flat.y, 2);
}

TEST(Vectors, MoveTowardsStepsInAStraightLineAndStopsAtTarget) {
    ExpectNear(Vectors::MoveTowards({0, 0, 0}, {3, 4, 0}, 1), {0.6f, 0.8f, 0});
    EXPECT_EQ(Vectors::MoveTowards({0, 0, 0}, {3, 4, 0}, 5.5f), glm::vec3(3, 4, 0));
    EXPECT_EQ(Vectors::MoveTowards({1, 1, 1}, {1, 1, 1}, 0), glm::vec3(1, 1, 1));
}

TEST(Vectors, DistanceIn3dAnd2d) {
    EXPECT_FLOAT_EQ(Vectors::Distance(glm::vec3(1, 2, 3), glm::vec3(4, 6, 3)), 5);
    EXPECT_FLOAT_EQ(Vectors::Distance(glm::vec2(-1, 0), glm::vec2(2, 4)), 5);
}

TEST(Vectors, AngleIsUnsignedDegreesAndZeroForZeroVectors) {
    struct Case {
        glm::vec3 from, to;
        float expected;
    };
    const Case cases[] = {
        {kRight, kUp, 90},
        {kRight, -kRight, 180},
        {kRight, kRight * 5.0f, 0},
        {{1, 0, 0}, {1, 1, 0}, 45},
        {{1, 0, 0}, {1, 1e-4f, 0}, 0.0057295779f},  // acos of the dot would give 0 here
        {{0, 0, 0}, kUp, 0},
        {kUp, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vectors::Angle(c.from, c.to), c.expected, 1e-5f);
    }
}

TEST(Vectors, SignedAngleFollowsTheRightHandAboutTheAxis) {
    // Turning right (positive yaw) takes forward to right.
    EXPECT_NEAR(Vectors::SignedAngle(kForward, kRight, kUp), 90, 1e-4f);
    EXPECT_NEAR(Vectors::SignedAngle(kRight, kForward, kUp), -90, 1e-4f);
    EXPECT_NEAR(Vectors::SignedAngle(kForward, kRight, -kUp), -90, 1e-4f);
}

TEST(Vectors, ClampMagnitudeShortensOnlyLongVectors) {
    ExpectNear(Vectors::ClampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0});
    ExpectNear(Vectors::ClampMagnitude({3, 4, 0}, 10), {3, 4, 0});
    ExpectNear(Vectors::ClampMagnitude({3, 4, 0}, -1), {0, 0, 0});
}

TEST(Vectors, ProjectOnPlaneRemovesTheNormalComponent) {
    ExpectNear(Vectors::ProjectOnPlane({1, 2, 3}, {0, 5, 0}), {1, 0, 3});
    glm::vec3 n = glm::normalize(glm::vec3(1, 1, 0));
    EXPECT_NEAR(glm::dot(Vectors::ProjectOnPlane({2, -1, 7}, n), n), 0, 1e-5f);
    ExpectNear(Vectors::ProjectOnPlane({1, 2, 3}, {0, 0, 0}), {1, 2, 3});
}

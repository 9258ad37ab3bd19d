#include "engine/math/Rotation.h"

#include <gtest/gtest.h>

#include <random>

#include <glm/geometric.hpp>

#include "engine/math/Mathf.h"
#include "tests/engine/math/VectorExpect.h"

using engine::Mathf;
using engine::Rotation;

namespace {

using namespace vector_expect;

void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected,
                        float toleranceDegrees = 1e-2f) {
    EXPECT_LT(Rotation::Angle(actual, expected), toleranceDegrees);
}

void ExpectInDegreeRange(const glm::vec3& euler) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(euler[i], 0.0f) << "component " << i;
        EXPECT_LT(euler[i], 360.0f) << "component " << i;
    }
}

}  // namespace

TEST(Rotation, EulerAxesFollowTheEngineConventions) {
    struct Case {
        glm::vec3 euler, forward, up;
    };
    const Case cases[] = {
        {{0, 0, 0}, kForward, kUp},
        {{0, 90, 0}, kRight, kUp},  // positive yaw turns right
        {{0, -90, 0}, -kRight, kUp},
        {{90, 0, 0}, -kUp, kForward},  // positive pitch looks down
        {{-90, 0, 0}, kUp, -kForward},
        {{0, 0, 90}, kForward, -kRight},
        // Pitch is applied before yaw: looking down, then turning, leaves up pointing right.
        {{90, 90, 0}, -kUp, kRight},
        // Roll is applied before yaw.
        {{0, 90, 90}, kRight, kForward},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "euler " << c.euler.x << " " << c.euler.y << " " << c.euler.z);
        glm::quat q = Rotation::Euler(c.euler);
        ExpectNear(Rotation::Forward(q), c.forward);
        ExpectNear(Rotation::Up(q), c.up);
        ExpectNear(Rotation::Right(q), glm::cross(c.up, c.forward));
    }
}

TEST(Rotation, ToEulerReturnsTheAnglesNormalisedToDegreeRange) {
    struct Case {
        glm::vec3 in, out;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{0, 90, 0}, {0, 90, 0}},
        {{0, 180, 0}, {0, 180, 0}},
        {{0, 360, 0}, {0, 0, 0}},
        {{-30, 200, -45}, {330, 200, 315}},
        {{45, -90, 10}, {45, 270, 10}},
        {{-10, -10, -10}, {350, 350, 350}},
        {{0, 0, 180}, {0, 0, 180}},
        {{89.5f, 30, 20}, {89.5f, 30, 20}},
        {{-89.5f, 300, 170}, {270.5f, 300, 170}},
        {{0, 720.5f, 0}, {0, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.in.x << " " << c.in.y << " " << c.in.z);
        glm::vec3 out = Rotation::ToEuler(Rotation::Euler(c.in));
        ExpectInDegreeRange(out);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(Mathf::DeltaAngle(out[i], c.out[i]), 0, 2e-3f) << "component " << i;
        }
    }
}

TEST(Rotation, ToEulerAtStraightUpOrDownPutsTheTurnInYaw) {
    struct Case {
        glm::vec3 in;
        float pitch;
    };
    const Case cases[] = {
        {{90, 30, 20}, 90}, {{-90, 30, 20}, 270},     {{90, 0, 0}, 90},     {{270, 10, 0}, 270},
        {{90, -40, 0}, 90}, {{89.9999f, 30, 20}, 90}, {{-90, 0, 135}, 270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.in.x << " " << c.in.y << " " << c.in.z);
        glm::quat q = Rotation::Euler(c.in);
        glm::vec3 out = Rotation::ToEuler(q);
        ExpectInDegreeRange(out);
        EXPECT_NEAR(out.x, c.pitch, 1e-3f);
        EXPECT_NEAR(Mathf::DeltaAngle(out.z, 0), 0, 1e-3f);
        ExpectSameRotation(Rotation::Euler(out), q);
    }
}

TEST(Rotation, ToEulerRoundTripsAnyRotation) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> component(-1.0f, 1.0f);
    for (int i = 0; i < 2000; ++i) {
        glm::quat q = glm::normalize(
            glm::quat(component(rng), component(rng), component(rng), component(rng)));
        glm::vec3 euler = Rotation::ToEuler(q);
        ExpectInDegreeRange(euler);
        ExpectSameRotation(Rotation::Euler(euler), q);
    }
    // Just short of straight up or down, yaw alone is poorly conditioned.
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    for (float pitch : {89.99f, 89.999f, -89.995f}) {
        for (int i = 0; i < 200; ++i) {
            glm::quat q = Rotation::Euler(pitch, angle(rng), angle(rng));
            ExpectSameRotation(Rotation::Euler(Rotation::ToEuler(q)), q, 2e-3f);
        }
    }
    // Pitch beyond 90 comes back as the equivalent rotation with pitch in range.
    ExpectSameRotation(Rotation::Euler(Rotation::ToEuler(Rotation::Euler(120, 10, 5))),
                       Rotation::Euler(120, 10, 5));
}

TEST(Rotation, LookRotationPointsForwardWithUpAsCloseAsPossible) {
    struct Case {
        glm::vec3 forward, up;
    };
    const Case cases[] = {
        {kForward, kUp},   {kRight, kUp},          {-kForward, kUp},      {{1, 1, 1}, kUp},
        {{0, -3, 4}, kUp}, {{2, 0, 0}, {0, 5, 0}}, {kForward, {1, 1, 0}}, {{0, 1, 0.01f}, kUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "forward " << c.forward.x << " " << c.forward.y << " " << c.forward.z);
        glm::quat q = Rotation::LookRotation(c.forward, c.up);
        glm::vec3 f = glm::normalize(c.forward);
        ExpectNear(Rotation::Forward(q), f);
        // Up lies in the plane of forward and the requested up, on the requested side.
        glm::vec3 expectedUp = glm::normalize(c.up - f * glm::dot(c.up, f));
        ExpectNear(Rotation::Up(q), expectedUp, 1e-4f);
    }
    ExpectSameRotation(Rotation::LookRotation(kRight), Rotation::Euler(0, 90, 0));
}

TEST(Rotation, LookRotationHandlesZeroAndParallelInputs) {
    ExpectSameRotation(Rotation::LookRotation({0, 0, 0}), Rotation::Identity());
    struct Case {
        glm::vec3 forward, up;
    };
    const Case cases[] = {
        {-kUp, kUp}, {kUp, kUp}, {kRight, kRight}, {-kForward, kForward}, {kRight, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "forward " << c.forward.x << " " << c.forward.y << " " << c.forward.z);
        glm::quat q = Rotation::LookRotation(c.forward, c.up);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        ExpectNear(Rotation::Forward(q), c.forward);
        EXPECT_NEAR(glm::dot(Rotation::Up(q), c.forward), 0, 1e-5f);
    }
    // Looking straight down is pitching down: the top of the view points forward.
    ExpectSameRotation(Rotation::LookRotation(-kUp), Rotation::Euler(90, 0, 0));
}

TEST(Rotation, SlerpAndLerpTakeTheShorterPathWithClampedT) {
    glm::quat a = Rotation::Identity();
    glm::quat b = Rotation::Euler(0, 90, 0);
    for (glm::quat end : {b, -b}) {
        ExpectSameRotation(Rotation::Slerp(a, end, 0.5f), Rotation::Euler(0, 45, 0));
        ExpectSameRotation(Rotation::Slerp(a, end, 2.0f), b);
        ExpectSameRotation(Rotation::Slerp(a, end, -1.0f), a);
        ExpectSameRotation(Rotation::Lerp(a, end, 0.5f), Rotation::Euler(0, 45, 0));
        ExpectSameRotation(Rotation::Lerp(a, end, 2.0f), b);
        EXPECT_NEAR(glm::length(Rotation::Lerp(a, end, 0.3f)), 1.0f, 1e-6f);
    }
}

TEST(Rotation, RotateTowardsTurnsByAtMostTheGivenAngle) {
    glm::quat from = Rotation::Identity();
    glm::quat to = Rotation::Euler(0, 90, 0);
    ExpectSameRotation(Rotation::RotateTowards(from, to, 30), Rotation::Euler(0, 30, 0));
    EXPECT_EQ(Rotation::RotateTowards(from, to, 120), to);
    ExpectSameRotation(Rotation::RotateTowards(from, to, 0), from);
}

TEST(Rotation, AngleIsAccurateForSmallTurnsAndIgnoresQuaternionSign) {
    glm::quat q = Rotation::Euler(10, 20, 30);
    EXPECT_NEAR(Rotation::Angle(q, q * Rotation::AngleAxis(0.05f, {1, 2, 3})), 0.05f, 1e-4f);
    EXPECT_NEAR(Rotation::Angle(q, -q), 0.0f, 1e-4f);
    EXPECT_NEAR(Rotation::Angle(Rotation::Identity(), Rotation::Euler(0, 0, 180)), 180.0f, 1e-3f);
}

TEST(Rotation, AngleAxisAndInverse) {
    ExpectNear(Rotation::AngleAxis(90, {0, 2, 0}) * kForward, kRight);
    ExpectSameRotation(Rotation::AngleAxis(45, {0, 0, 0}), Rotation::Identity());
    glm::quat q = Rotation::Euler(33, -71, 12);
    ExpectSameRotation(q * Rotation::Inverse(q), Rotation::Identity());
}

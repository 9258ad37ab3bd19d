#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>

// The axes and a per-component comparison shared by the maths tests.
namespace vector_expect {

inline const glm::vec3 kRight(1, 0, 0);
inline const glm::vec3 kUp(0, 1, 0);
inline const glm::vec3 kForward(0, 0, 1);

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected,
                       float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace vector_expect

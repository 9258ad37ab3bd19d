#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Vector helpers on top of GLM. Angles are in degrees.
class Vectors {
public:
    // t is clamped to [0, 1].
    static glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);
    static glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t);
    static glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float t);

    // Moves current in a straight line towards target by at most maxDelta, never past it.
    static glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);

    static float Distance(const glm::vec3& a, const glm::vec3& b);
    static float Distance(const glm::vec2& a, const glm::vec2& b);

    // Unsigned angle in [0, 180]; 0 when either vector is zero.
    static float Angle(const glm::vec3& from, const glm::vec3& to);
    // Angle with the sign of the turn about axis (right-hand rule), in [-180, 180].
    static float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);

    // v shortened to maxLength if it is longer.
    static glm::vec3 ClampMagnitude(const glm::vec3& v, float maxLength);
    // v without its component along planeNormal (which need not be unit); v for a zero normal.
    static glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& planeNormal);
};

}  // namespace engine

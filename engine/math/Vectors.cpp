#include "engine/math/Vectors.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/math/Mathf.h"

namespace engine {

glm::vec3 Vectors::Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

glm::vec3 Vectors::LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t) {
    return a * (1.0f - t) + b * t;
}

glm::vec2 Vectors::Lerp(const glm::vec2& a, const glm::vec2& b, float t) {
    t = Mathf::Clamp01(t);
    return a * (1.0f - t) + b * t;
}

glm::vec3 Vectors::MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    glm::vec3 toTarget = target - current;
    float distance = glm::length(toTarget);
    if (distance <= maxDelta || distance == 0.0f) {
        return target;
    }
    return current + toTarget * (maxDelta / distance);
}

float Vectors::Distance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(b - a);
}

float Vectors::Distance(const glm::vec2& a, const glm::vec2& b) {
    return glm::length(b - a);
}

float Vectors::Angle(const glm::vec3& from, const glm::vec3& to) {
    // atan2 of |cross| and dot stays accurate for nearly parallel vectors, where acos does not.
    float crossLength = glm::length(glm::cross(from, to));
    float dot = glm::dot(from, to);
    if (crossLength == 0.0f && dot == 0.0f) {
        return 0.0f;
    }
    return std::atan2(crossLength, dot) * Mathf::Rad2Deg;
}

float Vectors::SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
    float angle = Angle(from, to);
    return angle * Mathf::Sign(glm::dot(axis, glm::cross(from, to)));
}

glm::vec3 Vectors::ClampMagnitude(const glm::vec3& v, float maxLength) {
    maxLength = std::max(maxLength, 0.0f);
    float lengthSquared = glm::dot(v, v);
    if (lengthSquared > maxLength * maxLength && lengthSquared > 0.0f) {
        return v * (maxLength / std::sqrt(lengthSquared));
    }
    return v;
}

glm::vec3 Vectors::ProjectOnPlane(const glm::vec3& v, const glm::vec3& planeNormal) {
    float normalSquared = glm::dot(planeNormal, planeNormal);
    if (normalSquared < 1e-12f) {
        return v;
    }
    return v - planeNormal * (glm::dot(v, planeNormal) / normalSquared);
}

}  // namespace engine

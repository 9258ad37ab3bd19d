#include "engine/math/Rotation.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

const glm::vec3 kRight(1.0f, 0.0f, 0.0f);
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
const glm::vec3 kForward(0.0f, 0.0f, 1.0f);

// Wraps to [0, 360), turning values that round to 360 into 0.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    auto result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result;
}

glm::quat ShortestArcFromForward(const glm::vec3& direction) {
    glm::vec3 axis = glm::cross(kForward, direction);
    float sine = glm::length(axis);
    float cosine = glm::dot(kForward, direction);
    if (sine < 1e-6f) {
        // Straight ahead or straight back; turning about Y keeps up where it was.
        return cosine > 0.0f ? Rotation::Identity() : glm::angleAxis(Mathf::PI, kUp);
    }
    return glm::angleAxis(std::atan2(sine, cosine), axis / sine);
}

}  // namespace

glm::quat Rotation::Euler(const glm::vec3& degrees) {
    glm::quat qx = glm::angleAxis(degrees.x * Mathf::Deg2Rad, kRight);
    glm::quat qy = glm::angleAxis(degrees.y * Mathf::Deg2Rad, kUp);
    glm::quat qz = glm::angleAxis(degrees.z * Mathf::Deg2Rad, kForward);
    return qy * qx * qz;
}

glm::quat Rotation::Euler(float x, float y, float z) {
    return Euler(glm::vec3(x, y, z));
}

glm::vec3 Rotation::ToEuler(const glm::quat& q) {
    // Work in double: the matrix built from the quaternion is then orthonormal to far better
    // than float precision, so the plain formulas hold right up to the poles.
    double w = q.w, x = q.x, y = q.y, z = q.z;
    double norm = std::sqrt(w * w + x * x + y * y + z * z);
    if (norm == 0.0) {
        return glm::vec3(0.0f);
    }
    w /= norm;
    x /= norm;
    y /= norm;
    z /= norm;

    // Entries of the rotation matrix R = Ry * Rx * Rz, named m<row><column>.
    double m00 = 1 - 2 * (y * y + z * z);
    double m01 = 2 * (x * y - w * z);
    double m02 = 2 * (x * z + w * y);
    double m10 = 2 * (x * y + w * z);
    double m11 = 1 - 2 * (x * x + z * z);
    double m12 = 2 * (y * z - w * x);
    double m22 = 1 - 2 * (x * x + y * y);
    // m02 = sin(yaw) cos(pitch), m22 = cos(yaw) cos(pitch), m12 = -sin(pitch).
    double horizontal = std::sqrt(m02 * m02 + m22 * m22);
    double pitch = std::atan2(-m12, horizontal);
    double yaw = 0.0;
    double roll = 0.0;
    if (horizontal < 1e-5) {
        // Looking straight up or down: yaw and roll turn about the same axis. Put it all in yaw.
        yaw = m12 < 0.0 ? std::atan2(m01, m00) : std::atan2(-m01, m00);
    } else {
        // m10 = cos(pitch) sin(roll), m11 = cos(pitch) cos(roll).
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    }
    constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;
    return glm::vec3(WrapDegrees(pitch * kRadToDeg), WrapDegrees(yaw * kRadToDeg),
                     WrapDegrees(roll * kRadToDeg));
}

glm::quat Rotation::AngleAxis(float degrees, const glm::vec3& axis) {
    float length = glm::length(axis);
    if (length < 1e-12f) {
        return Identity();
    }
    return glm::angleAxis(degrees * Mathf::Deg2Rad, axis / length);
}

glm::quat Rotation::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    float forwardLength = glm::length(forward);
    if (forwardLength < 1e-12f) {
        return Identity();
    }
    glm::vec3 f = forward / forwardLength;
    glm::vec3 right = glm::cross(up, f);
    float rightLength = glm::length(right);
    float upLength = glm::length(up);
    if (upLength < 1e-12f || rightLength < 1e-6f * upLength) {
        return ShortestArcFromForward(f);
    }
    right /= rightLength;
    glm::vec3 trueUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

glm::quat Rotation::Slerp(const glm::quat& a, const glm::quat& b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation; flip b so the path is the shorter one.
    glm::quat end = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(glm::slerp(a, end, t));
}

glm::quat Rotation::Lerp(const glm::quat& a, const glm::quat& b, float t) {
    t = Mathf::Clamp01(t);
    glm::quat end = glm::dot(a, b) < 0.0f ? -b : b;
    glm::quat mixed = a * (1.0f - t) + end * t;
    float length = glm::length(mixed);
    return length > 0.0f ? mixed / length : Identity();
}

glm::quat Rotation::RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f || maxDegrees >= angle) {
        return to;
    }
    if (maxDegrees <= 0.0f) {
        return from;
    }
    return Slerp(from, to, maxDegrees / angle);
}

float Rotation::Angle(const glm::quat& a, const glm::quat& b) {
    // The turn between them is conj(a) * b; atan2 keeps small angles accurate where acos of the
    // dot product would round them to zero.
    glm::quat d = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
    float vectorLength = glm::length(glm::vec3(d.x, d.y, d.z));
    return 2.0f * std::atan2(vectorLength, std::fabs(d.w)) * Mathf::Rad2Deg;
}

glm::quat Rotation::Inverse(const glm::quat& q) {
    return glm::inverse(q);
}

glm::vec3 Rotation::Forward(const glm::quat& q) {
    return q * kForward;
}

glm::vec3 Rotation::Right(const glm::quat& q) {
    return q * kRight;
}

glm::vec3 Rotation::Up(const glm::quat& q) {
    return q * kUp;
}

}  // namespace engine

#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Quaternion helpers in the engine's conventions: Y up, +Z forward, +X right, angles in degrees.
// Euler angles are (x = pitch, y = yaw, z = roll) applied as roll about Z, then pitch about X,
// then yaw about Y, all about world axes: q = qY * qX * qZ. Positive yaw turns +Z towards +X.
class Rotation {
public:
    static glm::quat Identity() { return glm::quat(1.0f, 0.0f, 0.0f, 0.0f); }

    static glm::quat Euler(const glm::vec3& degrees);
    static glm::quat Euler(float x, float y, float z);
    // Euler angles of q, each in [0, 360). Pitch comes back in [0, 90] or [270, 360); at pitch
    // +-90 yaw and roll turn about the same axis, so roll is reported as 0.
    static glm::vec3 ToEuler(const glm::quat& q);

    // A zero axis gives the identity.
    static glm::quat AngleAxis(float degrees, const glm::vec3& axis);

    // Rotation that points +Z along forward, with +Y as close to up as possible. A zero forward
    // gives the identity; a forward parallel to up uses the shortest turn from +Z instead.
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

    // Spherical interpolation along the shorter arc, t clamped to [0, 1].
    static glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
    // Normalised linear interpolation along the shorter arc, t clamped to [0, 1].
    static glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t);
    // Turns from towards to by at most maxDegrees, never past it.
    static glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);

    // Angle in degrees of the turn from a to b, in [0, 180].
    static float Angle(const glm::quat& a, const glm::quat& b);
    static glm::quat Inverse(const glm::quat& q);

    // The rotated +Z, +X and +Y axes.
    static glm::vec3 Forward(const glm::quat& q);
    static glm::vec3 Right(const glm::quat& q);
    static glm::vec3 Up(const glm::quat& q);
};

}  // namespace engine

#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;

// One point where two colliders touch, seen from the collider receiving the message.
struct ContactPoint {
    glm::vec3 point{0.0f};
    // Points away from the other collider, towards this one.
    glm::vec3 normal{0.0f};
    // Negative while the shapes overlap.
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

}  // namespace engine

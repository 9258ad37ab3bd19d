#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace engine::bullet {

// Where a collider's shape sits: its object's pose moved by the collider's centre.
struct ColliderPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    static ColliderPose World(const Collider& collider);
    // In the frame of `body` (its position and rotation, with its scale applied), built from local
    // poses only so that it comes out bit-identical while nothing moves.
    static ColliderPose In(const Collider& collider, const Transform& body);
};

}  // namespace engine::bullet

#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;
class Transform;

// Copies a hierarchy with all its components. References that point inside the copied hierarchy
// come out pointing at the copy; references to anything else keep their target.
class Instantiator {
public:
    static GameObject* Clone(const GameObject& original, Transform* parent, const glm::vec3* position,
                             const glm::quat* rotation);
};

}  // namespace engine

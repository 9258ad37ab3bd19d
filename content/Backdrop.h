#pragma once

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// A street corner behind the menus: sky, ground, a road with markings, pavements, a row of
// buildings, a camera and the sun. The game scene drives in the district City builds instead.
class Backdrop {
public:
    static constexpr glm::vec4 kSky{0.55f, 0.75f, 0.95f, 1.0f};

    // `cameraPosition` and `cameraEuler` place the main camera, which is returned.
    static engine::GameObject* Build(engine::Scene& scene, glm::vec3 cameraPosition,
                                     glm::vec3 cameraEuler);
};

#pragma once

#include <glm/glm.hpp>

#include "engine/object/Component.h"

namespace Traffic {

// Turns its object steadily about its own axes: fans, signs, wheels of props.
class RotatingScript : public engine::ComponentBase<RotatingScript> {
public:
    glm::vec3 rotation{0.0f, 0.0f, 360.0f};  // degrees per second about each own axis

    void Update() override;
};

}  // namespace Traffic

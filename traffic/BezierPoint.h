#pragma once

#include <glm/glm.hpp>

#include "engine/object/Component.h"

namespace Traffic {

// A shaping point of a way-point line. Movement heads for the authored position, not for the
// point's own object, so authors may keep the objects wherever suits the editor.
class BezierPoint : public engine::ComponentBase<BezierPoint> {
public:
    glm::vec3 myPosition{0.0f};
};

}  // namespace Traffic

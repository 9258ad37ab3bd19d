#pragma once

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned rectangle in screen pixels (origin bottom-left, +Y up).
struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    // The left and bottom edges are inside, the right and top ones are not, so two rectangles
    // that share an edge never both contain a point on it.
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
    }
};

}  // namespace engine

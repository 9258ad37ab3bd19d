#pragma once

#include <glm/glm.hpp>

namespace engine {

// Which point of a block of text sits at its position (3D labels and overlay text).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Offset to add to text laid out from its top-left corner (y up) so that the anchor point of a
// block of `size` lands on the origin.
inline glm::vec2 TextAnchorOffset(TextAnchor anchor, glm::vec2 size) {
    const int index = static_cast<int>(anchor);
    const int column = index % 3;
    const int row = index / 3;
    return {-size.x * 0.5f * static_cast<float>(column), size.y * 0.5f * static_cast<float>(row)};
}

}  // namespace engine

#pragma once

#include <glm/glm.hpp>

namespace engine {

// Which point of a block of text sits at its position (3D labels, overlay text, UI labels).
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

// Columns: 0 left, 1 centre, 2 right.
inline int TextAnchorColumn(TextAnchor anchor) {
    return static_cast<int>(anchor) % 3;
}
// Rows: 0 upper, 1 middle, 2 lower.
inline int TextAnchorRow(TextAnchor anchor) {
    return static_cast<int>(anchor) / 3;
}

// Offset to add to text laid out from its top-left corner (y up) so that the anchor point of a
// block of `size` lands on the origin.
inline glm::vec2 TextAnchorOffset(TextAnchor anchor, glm::vec2 size) {
    const int column = TextAnchorColumn(anchor);
    const int row = TextAnchorRow(anchor);
    return {-size.x * 0.5f * static_cast<float>(column), size.y * 0.5f * static_cast<float>(row)};
}

}  // namespace engine

#pragma once

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

class Canvas;

// The rectangle of a UI object, next to its Transform. Anchors are fractions of the parent's
// rectangle (0,0 bottom-left, 1,1 top-right); the pivot is a fraction of this rectangle;
// sizeDelta and anchoredPosition are reference-resolution pixels. The Transform's local scale
// scales the rectangle about its pivot, and everything below it; rotation and the Transform's
// position play no part in the layout.
class RectTransform final : public ComponentBase<RectTransform> {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    // The size beyond the distance between the anchors (the size itself when they coincide).
    glm::vec2 sizeDelta{100.0f};
    // The pivot's offset from the anchors' reference point.
    glm::vec2 anchoredPosition{0.0f};

    glm::vec3 localScale() const;
    // Where this rectangle is on the screen now, through the parents up to the root canvas and
    // its scale. Without a canvas above, the screen is the parent and one unit is one pixel.
    // `unit` receives the screen pixels per reference pixel inside this rectangle (what font
    // sizes and children are scaled by). Works for inactive objects too.
    ScreenRect screenRect(glm::vec2* unit = nullptr) const;
    // The root canvas this object belongs to, or nullptr.
    Canvas* rootCanvas() const;

    // The local position of `element` as the layout uses it. The layout places an object with a
    // RectTransform by its anchored position and ignores the Transform's, so there x and y are
    // the anchored position and z the Transform's; elsewhere it is the Transform's.
    static glm::vec3 LayoutPositionOf(const Component& element);
    // Moves `element` to `position` in the layout's sense: the Transform, and the anchored
    // position when it has a RectTransform.
    static void SetLayoutPosition(Component& element, const glm::vec3& position);

    // One step of layout: this rectangle inside `parent`, where one unit of offset is `unit`
    // pixels. `childUnit` receives the unit for this object's children.
    ScreenRect Place(const ScreenRect& parent, glm::vec2 unit, glm::vec2* childUnit) const;
};

}  // namespace engine

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/input/Input.h"
#include "engine/object/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

glm::vec3 RectTransform::localScale() const {
    return transform().localScale();
}

glm::vec3 RectTransform::LayoutPositionOf(const Component& element) {
    const glm::vec3 local = element.transform().localPosition();
    if (const auto* rect = element.GetComponent<RectTransform>()) {
        return glm::vec3(rect->anchoredPosition, local.z);
    }
    return local;
}

void RectTransform::SetLayoutPosition(Component& element, const glm::vec3& position) {
    element.transform().SetLocalPosition(position);
    if (auto* rect = element.GetComponent<RectTransform>()) {
        rect->anchoredPosition = glm::vec2(position);
    }
}

ScreenRect RectTransform::Place(const ScreenRect& parent, glm::vec2 unit,
                                glm::vec2* childUnit) const {
    const glm::vec2 scale(localScale());
    const glm::vec2 anchorLow = parent.min + parent.size() * anchorMin;
    const glm::vec2 anchorHigh = parent.min + parent.size() * anchorMax;
    const glm::vec2 size = (anchorHigh - anchorLow + sizeDelta * unit) * scale;
    const glm::vec2 pivotPoint =
        anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition * unit;
    const glm::vec2 corner = pivotPoint - size * pivot;
    const glm::vec2 opposite = corner + size;
    if (childUnit != nullptr) {
        *childUnit = unit * scale;
    }
    // A negative scale mirrors the rectangle; it still covers the same pixels.
    return ScreenRect{glm::min(corner, opposite), glm::max(corner, opposite)};
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* root = nullptr;
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        Canvas* c = t->gameObject().GetComponent<Canvas>();
        if (c != nullptr && c->enabled()) {
            root = c;
        }
    }
    return root;
}

ScreenRect RectTransform::screenRect(glm::vec2* unitOut) const {
    std::vector<const Transform*> chain;  // this object first, the root last
    size_t top = 0;                       // index of the first object laid out
    const Canvas* root = nullptr;
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        chain.push_back(t);
        const Canvas* c = t->gameObject().GetComponent<Canvas>();
        if (c != nullptr && c->enabled()) {
            root = c;
            top = chain.size() - 1;
        }
    }
    ScreenRect rect{glm::vec2(0.0f), glm::vec2(Input::screenWidth(), Input::screenHeight())};
    glm::vec2 unit(1.0f);
    size_t first = chain.size();  // one past the first object to place
    if (root != nullptr) {
        unit = glm::vec2(root->scaleFactor());
        first = top;  // the canvas itself covers the screen
    }
    for (size_t i = first; i-- > 0;) {
        if (const auto* rt = chain[i]->gameObject().GetComponent<RectTransform>()) {
            rect = rt->Place(rect, unit, &unit);
        }
    }
    if (unitOut != nullptr) {
        *unitOut = unit;
    }
    return rect;
}

}  // namespace engine

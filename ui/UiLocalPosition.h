#pragma once

#include <glm/glm.hpp>

namespace engine {
class Component;
}

// The local position of a screen element as the screens mean it. The layout places an object
// with a RectTransform by its anchored position and ignores the Transform's, so there x and y
// are the anchored position (z stays on the Transform); elsewhere it is the Transform's.
class UiLocalPosition {
public:
    UiLocalPosition() = delete;

    static glm::vec3 Get(const engine::Component& element);
    static void Set(engine::Component& element, const glm::vec3& position);
};

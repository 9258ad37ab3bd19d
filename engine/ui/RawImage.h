#pragma once

#include <glm/glm.hpp>

#include "engine/ui/Graphic.h"

namespace engine {

class Texture;  // defined by the renderer

// A texture shown as it is (a downloaded picture, a render target), tinted by `color`.
class RawImage final : public ComponentBase<RawImage, Graphic> {
public:
    Texture* texture = nullptr;
    // The part of the texture shown, in texture coordinates: x, y, width, height.
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine

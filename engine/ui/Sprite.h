#pragma once

#include <string>

#include <glm/glm.hpp>

namespace engine {

class Texture;  // defined by the renderer; the UI only passes it on

// A picture for an Image: part of a texture, or no texture at all for a flat colour.
struct Sprite {
    std::string name;
    Texture* texture = nullptr;
    // The part of the texture in texture coordinates: x, y, width, height.
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    bool empty() const { return texture == nullptr; }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace engine

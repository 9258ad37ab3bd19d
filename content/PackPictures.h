#pragma once

#include <cstddef>
#include <memory>

#include <glm/glm.hpp>

namespace engine {
class Texture;
}

// The pictures of the level-select screen, drawn in code at start-up: a street scene for each
// level pack, tinted by the pack's colour, and the padlock of what is still locked.
class PackPictures {
public:
    // A new picture for pack `packIndex`: downtown towers, the harbour, the suburbs, and then
    // the same three again with their buildings placed differently for every further pack.
    static std::shared_ptr<engine::Texture> Draw(size_t packIndex, glm::vec4 colour);
    // A new padlock icon on a clear background.
    static std::shared_ptr<engine::Texture> DrawLock();
};

#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Material;
class Mesh;
class MeshRenderer;
}  // namespace engine

// A model put together from placed pieces into one mesh: a sub-mesh per material slot, each
// piece's colour carried in its vertex colours. A lamp, a tree or a whole building is then one
// renderer, which the static batcher joins as a single piece, and every model of a look shares
// the same few materials whatever its colours.
class ModelMesh {
public:
    // Adds `piece` moved by `pose` into `slot`, tinted `color`.
    void Add(const engine::Mesh& piece, const glm::mat4& pose, glm::vec4 color, int slot = 0);
    // `piece` at `centre`, turned by `euler` degrees and then scaled by `scale` on its own axes.
    void Place(const engine::Mesh& piece, glm::vec3 centre, glm::vec4 color, int slot = 0,
               glm::vec3 euler = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f));
    // An upright box (turned by `euler` degrees about its centre).
    void Box(glm::vec3 centre, glm::vec3 size, glm::vec4 color, int slot = 0,
             glm::vec3 euler = glm::vec3(0.0f));

    bool empty() const;

    // A renderer on `object` drawing the slots that hold pieces, slot s with `materials[s]` (the
    // last one when there are fewer); nullptr when there is nothing to draw.
    engine::MeshRenderer* AttachTo(
        engine::GameObject& object,
        const std::vector<std::shared_ptr<engine::Material>>& materials) const;

    // Pose of a piece at `centre` turned by `euler` degrees and scaled by `scale`.
    static glm::mat4 Pose(glm::vec3 centre, glm::vec3 euler = glm::vec3(0.0f),
                          glm::vec3 scale = glm::vec3(1.0f));

private:
    struct Slot {
        std::vector<glm::vec3> positions;
        std::vector<glm::vec3> normals;
        std::vector<glm::vec2> uvs;
        std::vector<glm::vec4> colors;
        std::vector<uint32_t> indices;
    };
    std::vector<Slot> slots_;
};

#pragma once

#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

// A model joined from many parts that are drawn with one material: each part's colour goes into
// its vertices, which the renderer multiplies with the material's colour, so a car's body,
// bumpers, mirrors and seats, or a person's sleeve and hand, cost one draw call. Parts of a
// material whose colour matters (paint the garage changes, a shirt) take white, or a grey that
// only shades it.
class PartMesh {
public:
    // Eight corners of a solid with six flat faces: the lower four, then the upper four, each in
    // the order (-x, -z), (+x, -z), (+x, +z), (-x, +z). Slanted windscreens, tapered cabins.
    using Corners = std::array<glm::vec3, 8>;

    // Adds `shape` placed by `transform`, every vertex of it coloured `color`.
    PartMesh& Add(const engine::Mesh& shape, const glm::mat4& transform, glm::vec4 color);
    // An axis-aligned box between two corners.
    PartMesh& Box(glm::vec3 from, glm::vec3 to, glm::vec4 color);
    // A box `width` thick whose middle line runs from `from` to `to` (a pillar, a mirror arm, a
    // grab pole), its faces turned so that one of them looks along `facing` as far as it can.
    PartMesh& Bar(glm::vec3 from, glm::vec3 to, float width, glm::vec4 color,
                  glm::vec3 facing = {0.0f, 0.0f, 1.0f});
    PartMesh& Block(const Corners& corners, glm::vec4 color);

    bool empty() const { return mesh_->positions.empty(); }
    // The joined mesh as one sub-mesh; the builder starts empty again.
    std::shared_ptr<engine::Mesh> Take();

    // The solid of `corners` on its own, uncoloured.
    static std::shared_ptr<engine::Mesh> BlockMesh(const Corners& corners);
    // `corners` of the box between two corners, for Block.
    static Corners BoxCorners(glm::vec3 from, glm::vec3 to);
    // A transform that lays a mesh standing along +Y down along +X (wheels, axles, rails).
    static glm::mat4 AlongX(glm::vec3 at);
    // Translate, then scale: an ellipsoid from a sphere, a flattened hand.
    static glm::mat4 Scaled(glm::vec3 at, glm::vec3 scale);

private:
    std::shared_ptr<engine::Mesh> mesh_ = std::make_shared<engine::Mesh>();
};

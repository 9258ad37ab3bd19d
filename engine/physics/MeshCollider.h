#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A static triangle mesh (roads, ground). Vertices are in the object's local space, before
// `center` and the object's scale; every three indices make a triangle. It is always a shape of
// its own: under a Rigidbody it follows the body without adding mass, since a moving concave shape
// cannot be simulated. Changing the mesh after the collider was enabled needs a disable/enable.
class MeshCollider final : public ComponentBase<MeshCollider, Collider> {
public:
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;

    Kind kind() const override { return Kind::Mesh; }

protected:
    Bounds LocalBounds() const override;
};

}  // namespace engine

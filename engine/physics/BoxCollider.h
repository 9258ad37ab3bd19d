#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (full edge lengths, before the object's scale) around `center`.
class BoxCollider final : public ComponentBase<BoxCollider, Collider> {
public:
    glm::vec3 size{1.0f};

    Kind kind() const override { return Kind::Box; }

protected:
    Bounds LocalBounds() const override { return Bounds(center, size); }
};

}  // namespace engine

#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `center`; a non-uniform scale uses its largest axis.
class SphereCollider final : public ComponentBase<SphereCollider, Collider> {
public:
    float radius = 0.5f;

    Kind kind() const override { return Kind::Sphere; }

protected:
    Bounds LocalBounds() const override { return Bounds(center, glm::vec3(radius * 2.0f)); }
};

}  // namespace engine

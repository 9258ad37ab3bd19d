#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center` along a local axis. `height` is the full length, caps included; a
// height below twice the radius gives a sphere.
class CapsuleCollider final : public ComponentBase<CapsuleCollider, Collider> {
public:
    enum class Direction { X = 0, Y = 1, Z = 2 };

    float radius = 0.5f;
    float height = 2.0f;
    Direction direction = Direction::Y;

    Kind kind() const override { return Kind::Capsule; }

protected:
    Bounds LocalBounds() const override;
};

}  // namespace engine

#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/object/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/PhysicsHandle.h"

namespace engine {

class Rigidbody;
namespace bullet {
struct ColliderEntry;
class PhysicsScene;
}  // namespace bullet

// Base of the collision shapes. A collider on an object with a Rigidbody, or on a child of one,
// is part of that body; a collider with no Rigidbody above it is static, and is moved as a
// kinematic shape when game code moves its transform. A trigger collider never pushes anything:
// it only reports overlaps (see PhysicsWorld.h for which messages are sent when).
//
// The shape exists in the physics world while the collider is enabled on an active object.
class Collider : public Component {
public:
    enum class Kind { Box, Sphere, Capsule, Mesh };

    bool isTrigger = false;
    // Offset of the shape from the object's origin, in the object's local space.
    glm::vec3 center{0.0f};

    virtual Kind kind() const = 0;
    // The world-space box around the shape.
    Bounds bounds() const;
    // The enabled Rigidbody this collider belongs to (on its object or the nearest parent with
    // one), or nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    Collider(const Collider&) = default;

    // The box around the shape in the object's local space, before scaling.
    virtual Bounds LocalBounds() const = 0;

private:
    friend class PhysicsWorld;
    friend class bullet::PhysicsScene;
    PhysicsHandle<bullet::ColliderEntry> entry_;
};

}  // namespace engine

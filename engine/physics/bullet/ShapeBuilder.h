#pragma once

// Backend only: includes Bullet.

#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet/ColliderEntry.h"

namespace engine::bullet {

// Bullet shapes from colliders. The object's scale is baked into the shape (Bullet bodies carry
// no scale), so a change of scale rebuilds it.
class ShapeBuilder {
public:
    // What the shape of `collider` depends on, as part of `rigidbody` (or static when null).
    static ColliderEntry::Key KeyOf(const Collider& collider, Rigidbody* rigidbody);
    // The shape for entry.key; null for a mesh with no triangles. Mesh data is kept in the entry.
    static std::unique_ptr<btCollisionShape> Make(ColliderEntry& entry);
};

}  // namespace engine::bullet

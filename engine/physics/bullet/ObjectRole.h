#pragma once

namespace engine {
class Rigidbody;
}

namespace engine::bullet {

struct BodyEntry;
struct ColliderEntry;

// What a Bullet object stands for; its user pointer points here. Exactly one of `body` (a
// Rigidbody's compound) and `collider` (a shape of its own) is set.
struct ObjectRole {
    BodyEntry* body = nullptr;
    ColliderEntry* collider = nullptr;
    // The Rigidbody the object belongs to, or nullptr for a static shape.
    Rigidbody* rigidbody = nullptr;
    bool trigger = false;
    bool dynamic = false;
    // A body with no solid shapes: it takes part in nothing.
    bool empty = false;
};

}  // namespace engine::bullet

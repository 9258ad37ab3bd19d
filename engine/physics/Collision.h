#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What OnCollisionEnter receives: the other side of the contact. Valid during the call only.
class Collision {
public:
    Collider* collider = nullptr;
    // The other collider's body, or nullptr when it is static.
    Rigidbody* rigidbody = nullptr;
    // Velocity of the other side relative to this one, just before they touched.
    glm::vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;

    // The other side's object: its body's object when it has one, else the collider's.
    GameObject& gameObject() const;
    Transform& transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(index); }
};

}  // namespace engine

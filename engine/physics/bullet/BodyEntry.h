#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/ObjectRole.h"

namespace engine::bullet {

struct ColliderEntry;

// The backend side of one enabled Rigidbody: a Bullet body whose shape is the compound of its
// solid colliders.
struct BodyEntry {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // stands in while there are no solid colliders
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderEntry*> parts;  // in compound child order
    ObjectRole role;
    bool shapeChanged = true;
    bool inWorld = false;

    // The state last given to Bullet, to notice changes.
    float mass = -1.0f;
    bool kinematic = false;
    btVector3 inertia{0, 0, 0};
    // The pose written to the transform after the last step; any other pose was set by game code.
    glm::vec3 writtenPosition{0.0f};
    glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool hasWrittenPose = false;
    glm::vec3 velocityBeforeStep{0.0f};

    // Back to a fresh entry, keeping the list's room (see ColliderEntry::Reset).
    void Reset() {
        rigidbody = nullptr;
        compound.reset();
        placeholder.reset();
        body.reset();
        parts.clear();
        role = ObjectRole{};
        shapeChanged = true;
        inWorld = false;
        mass = -1.0f;
        kinematic = false;
        inertia = btVector3(0, 0, 0);
        writtenPosition = glm::vec3(0.0f);
        writtenRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        hasWrittenPose = false;
        velocityBeforeStep = glm::vec3(0.0f);
    }
};

}  // namespace engine::bullet

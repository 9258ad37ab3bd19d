#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/bullet/ObjectRole.h"

namespace engine::bullet {

struct BodyEntry;

// The backend side of one enabled collider. A solid collider of a Rigidbody is a child shape of
// the body's compound; every other collider (static, trigger, mesh) has an object of its own.
struct ColliderEntry {
    // What the Bullet shape was built from; any change rebuilds it.
    struct Key {
        Collider::Kind kind = Collider::Kind::Box;
        bool trigger = false;
        Rigidbody* rigidbody = nullptr;
        glm::vec3 dims{0.0f};
        glm::vec3 scale{1.0f};
        int direction = 1;
        size_t meshSize = 0;
        bool operator==(const Key&) const = default;
    };

    Collider* collider = nullptr;
    size_t slot = 0;  // index in the scene's list
    Key key;
    // The Rigidbody found last time and what it depended on: the chain of transforms up to the
    // root and the scene's count of body changes. Looking it up again is the costly part of a sync.
    Rigidbody* attached = nullptr;
    std::vector<const Transform*> chain;
    uint64_t bodiesVersion = 0;
    // The transform's pose stamp when the chain was last checked: no re-parenting above it since
    // (which would have changed the stamp) means the chain is the same.
    uint64_t chainStamp = 0;
    bool built = false;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArrays;

    // Set for a child shape of a body's compound.
    BodyEntry* body = nullptr;
    int childIndex = -1;

    // Set for a collider with an object of its own.
    std::unique_ptr<btRigidBody> object;
    ObjectRole role;
    bool kinematic = false;
    glm::vec3 lastPosition{0.0f};
    glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // The transform's pose stamp and the centre the pose was last worked out for: most colliders
    // (the city's) never move, and working their pose out every step was most of a sync.
    uint64_t poseStamp = 0;
    glm::vec3 poseCenter{0.0f};

    // Back to a fresh entry, keeping the lists' room, so that a collider enabled again (a pooled
    // car coming back) allocates nothing.
    void Reset() {
        collider = nullptr;
        slot = 0;
        key = Key{};
        attached = nullptr;
        chain.clear();
        bodiesVersion = 0;
        chainStamp = 0;
        built = false;
        shape.reset();
        meshVertices.clear();
        meshIndices.clear();
        meshArrays.reset();
        body = nullptr;
        childIndex = -1;
        object.reset();
        role = ObjectRole{};
        kinematic = false;
        lastPosition = glm::vec3(0.0f);
        lastRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        poseStamp = 0;
        poseCenter = glm::vec3(0.0f);
    }
};

}  // namespace engine::bullet

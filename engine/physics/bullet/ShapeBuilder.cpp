#include "engine/physics/bullet/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/bullet/BulletMath.h"

namespace engine::bullet {

namespace {

std::unique_ptr<btCollisionShape> MakeBox(const ColliderEntry::Key& key) {
    glm::vec3 half = glm::abs(key.dims) * key.scale * 0.5f;
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // Bullet keeps the margin inside the box; a thin box needs a thinner margin.
    float thinnest = std::min({half.x, half.y, half.z});
    box->setMargin(std::min(0.04f, thinnest * 0.5f));
    return box;
}

// A capsule stays round: its radius follows the largest scale across its axis.
std::unique_ptr<btCollisionShape> MakeCapsule(const ColliderEntry::Key& key) {
    const glm::vec3 s = key.scale;
    int axis = std::clamp(key.direction, 0, 2);
    float across = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (i != axis) {
            across = std::max(across, s[i]);
        }
    }
    float radius = std::abs(key.dims.x) * across;
    float straight = std::max(std::abs(key.dims.y) * s[axis] - 2.0f * radius, 0.0f);
    if (axis == 0) {
        return std::make_unique<btCapsuleShapeX>(radius, straight);
    }
    if (axis == 2) {
        return std::make_unique<btCapsuleShapeZ>(radius, straight);
    }
    return std::make_unique<btCapsuleShape>(radius, straight);
}

// Bullet reads the triangles from arrays it does not own, so they are kept in the entry.
std::unique_ptr<btCollisionShape> MakeMesh(ColliderEntry& entry) {
    const glm::vec3 s = entry.key.scale;
    const auto& mesh = static_cast<const MeshCollider&>(*entry.collider);
    int triangles = static_cast<int>(mesh.indices.size() / 3);
    if (triangles == 0 || mesh.vertices.empty()) {
        return nullptr;
    }
    entry.meshVertices.clear();
    for (const glm::vec3& v : mesh.vertices) {
        glm::vec3 scaled = v * s;
        entry.meshVertices.insert(entry.meshVertices.end(), {scaled.x, scaled.y, scaled.z});
    }
    entry.meshIndices.clear();
    int vertexCount = static_cast<int>(mesh.vertices.size());
    for (int i = 0; i < triangles * 3; ++i) {
        int index = static_cast<int>(mesh.indices[i]);
        entry.meshIndices.push_back(index < vertexCount ? index : 0);
    }
    entry.meshArrays = std::make_unique<btTriangleIndexVertexArray>(
        triangles, entry.meshIndices.data(), static_cast<int>(3 * sizeof(int)), vertexCount,
        entry.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    return std::make_unique<btBvhTriangleMeshShape>(entry.meshArrays.get(), true);
}

}  // namespace

ColliderEntry::Key ShapeBuilder::KeyOf(const Collider& collider, Rigidbody* rigidbody) {
    ColliderEntry::Key key;
    key.kind = collider.kind();
    key.trigger = collider.isTrigger;
    key.rigidbody = rigidbody;
    key.scale = glm::abs(collider.transform().lossyScale());
    switch (key.kind) {
        case Collider::Kind::Box:
            key.dims = static_cast<const BoxCollider&>(collider).size;
            break;
        case Collider::Kind::Sphere:
            key.dims.x = static_cast<const SphereCollider&>(collider).radius;
            break;
        case Collider::Kind::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            key.dims = glm::vec3(capsule.radius, capsule.height, 0.0f);
            key.direction = static_cast<int>(capsule.direction);
            break;
        }
        case Collider::Kind::Mesh: {
            const auto& mesh = static_cast<const MeshCollider&>(collider);
            key.meshSize = mesh.vertices.size() * 1000003u + mesh.indices.size();
            break;
        }
    }
    return key;
}

std::unique_ptr<btCollisionShape> ShapeBuilder::Make(ColliderEntry& entry) {
    const ColliderEntry::Key& key = entry.key;
    const glm::vec3 s = key.scale;
    switch (key.kind) {
        case Collider::Kind::Box:
            return MakeBox(key);
        case Collider::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::abs(key.dims.x) *
                                                   std::max({s.x, s.y, s.z}));
        case Collider::Kind::Capsule:
            return MakeCapsule(key);
        case Collider::Kind::Mesh:
            return MakeMesh(entry);
    }
    return nullptr;
}

}  // namespace engine::bullet

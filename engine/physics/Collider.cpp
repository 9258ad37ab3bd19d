#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Bounds Collider::bounds() const {
    const Transform& t = transform();
    Bounds local = LocalBounds();
    if (kind() == Kind::Sphere) {
        glm::vec3 scale = glm::abs(t.lossyScale());
        float reach = local.extents.x * std::max({scale.x, scale.y, scale.z});
        return Bounds(t.TransformPoint(local.center), glm::vec3(reach * 2.0f));
    }
    glm::mat4 m = t.localToWorldMatrix();
    glm::mat3 axes(m);
    glm::mat3 reach;
    for (int c = 0; c < 3; ++c) {
        reach[c] = glm::abs(axes[c]);
    }
    return Bounds(glm::vec3(m * glm::vec4(local.center, 1.0f)), reach * local.extents * 2.0f);
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        // Called for every collider at every step: look without building a list first.
        Rigidbody* body = t->gameObject().GetComponent<Rigidbody>();
        if (body == nullptr) {
            continue;
        }
        if (body->isActiveAndEnabled()) {
            return body;
        }
        for (Rigidbody* other : t->gameObject().GetComponents<Rigidbody>()) {
            if (other->isActiveAndEnabled()) {
                return other;
            }
        }
    }
    return nullptr;
}

void Collider::OnEnable() {
    PhysicsWorld::Instance().Add(*this);
}

void Collider::OnDisable() {
    if (entry_) {
        PhysicsWorld::Instance().Remove(*this);
    }
}

}  // namespace engine

#include "engine/physics/bullet/ColliderPose.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"

namespace engine::bullet {

ColliderPose ColliderPose::World(const Collider& collider) {
    const Transform& t = collider.transform();
    return {t.TransformPoint(collider.center), t.rotation()};
}

namespace {

glm::mat4 LocalMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1.0f), t.localScale());
}

}  // namespace

ColliderPose ColliderPose::In(const Collider& collider, const Transform& body) {
    glm::mat4 chain(1.0f);
    for (const Transform* t = &collider.transform(); t != nullptr && t != &body; t = t->parent()) {
        chain = LocalMatrix(*t) * chain;
    }
    chain = glm::scale(glm::mat4(1.0f), body.lossyScale()) * chain;
    glm::mat3 axes(chain);
    for (int c = 0; c < 3; ++c) {
        float length = glm::length(axes[c]);
        axes[c] = length > 0.0f ? axes[c] / length : glm::vec3(0.0f);
    }
    return {glm::vec3(chain * glm::vec4(collider.center, 1.0f)),
            glm::normalize(glm::quat_cast(axes))};
}

}  // namespace engine::bullet

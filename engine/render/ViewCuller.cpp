#include "engine/render/ViewCuller.h"

#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace engine {

void ViewCuller::Set(const Camera& camera) {
    const float fogEnd = RenderSettings::fog ? RenderSettings::fogEndDistance : -1.0f;
    Set(camera.projectionMatrix() * camera.worldToCameraMatrix(), camera.transform().position(),
        fogEnd);
}

void ViewCuller::Set(const glm::mat4& viewProjection, const glm::vec3& eye, float maxDistance) {
    // A point is in view when -w <= x, y, z <= w in clip space; each side is one plane, read off
    // the rows of the matrix (glm stores columns, so row r is m[0][r], m[1][r], ...).
    const glm::mat4 t = glm::transpose(viewProjection);
    planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    everything_ = false;
    eye_ = eye;
    maxDistance_ = maxDistance;
}

bool ViewCuller::Visible(const Bounds& world) const {
    if (everything_) {
        return true;
    }
    for (const glm::vec4& plane : planes_) {
        const glm::vec3 normal(plane);
        // The box's corner furthest along the normal decides.
        const float reach = glm::dot(glm::abs(normal), world.extents);
        if (glm::dot(normal, world.center) + plane.w + reach < 0.0f) {
            return false;
        }
    }
    if (maxDistance_ >= 0.0f) {
        const glm::vec3 nearest = glm::clamp(eye_, world.min(), world.max());
        const glm::vec3 d = nearest - eye_;
        if (glm::dot(d, d) > maxDistance_ * maxDistance_) {
            return false;
        }
    }
    return true;
}

Bounds ViewCuller::ToWorld(const Bounds& local, const glm::mat4& localToWorld) {
    // Each world axis of the box reaches as far as the local extents, turned and scaled, add up.
    const glm::mat3 m(localToWorld);
    const glm::mat3 reach(glm::abs(m[0]), glm::abs(m[1]), glm::abs(m[2]));
    Bounds world;
    world.center = glm::vec3(localToWorld * glm::vec4(local.center, 1.0f));
    world.extents = reach * local.extents;
    return world;
}

}  // namespace engine

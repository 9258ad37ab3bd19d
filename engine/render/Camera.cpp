#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace engine {

void Camera::SetPixelSize(int width, int height) {
    pixelWidth_ = std::max(1, width);
    pixelHeight_ = std::max(1, height);
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_);
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // Position and rotation only: a scaled camera object must not distort the view.
    const Transform& t = transform();
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    const float fov = std::clamp(fieldOfView, 1e-3f, 179.0f);
    return glm::perspectiveLH_NO(glm::radians(fov), aspect(), nearPlane, farPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& point) const {
    const glm::vec4 view = worldToCameraMatrix() * glm::vec4(point, 1.0f);
    const glm::vec4 clip = projectionMatrix() * view;
    // w is the distance in front; a point in the camera's plane would divide by zero.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& point) const {
    const glm::vec3 v = WorldToViewportPoint(point);
    return {v.x * static_cast<float>(pixelWidth_), v.y * static_cast<float>(pixelHeight_), v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f)) * 0.5f);
    const glm::vec3 view((viewport.x * 2.0f - 1.0f) * tanHalf * aspect() * viewport.z,
                         (viewport.y * 2.0f - 1.0f) * tanHalf * viewport.z, viewport.z);
    return glm::vec3(glm::inverse(worldToCameraMatrix()) * glm::vec4(view, 1.0f));
}

Camera* Camera::main() {
    for (Camera* camera : enabled_) {
        if (camera->gameObject().CompareTag("MainCamera")) {
            return camera;
        }
    }
    return enabled_.empty() ? nullptr : enabled_.front();
}

void Camera::OnEnable() {
    enabled_.push_back(this);
}

void Camera::OnDisable() {
    std::erase(enabled_, this);
}

}  // namespace engine

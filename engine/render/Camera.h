#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"

namespace engine {

// A perspective view from its object's transform, looking along forward (+Z) with up (+Y).
// The renderer draws the scene from the main camera.
class Camera final : public ComponentBase<Camera> {
public:
    enum class ClearFlags { SolidColor, DepthOnly };

    // Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    ClearFlags clearFlags = ClearFlags::SolidColor;

    // Size of the image it draws into, kept up to date by the renderer (1280x720 until then).
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    void SetPixelSize(int width, int height);
    float aspect() const;

    // World to view space: the camera at the origin looking along +Z, +Y up (left-handed).
    glm::mat4 worldToCameraMatrix() const;
    // View to clip space (OpenGL depth range -1..1).
    glm::mat4 projectionMatrix() const;

    // x, y in 0..1 from the bottom-left of the view; z is the distance in front of the camera
    // (negative behind it).
    glm::vec3 WorldToViewportPoint(const glm::vec3& point) const;
    // As WorldToViewportPoint, with x, y in pixels.
    glm::vec3 WorldToScreenPoint(const glm::vec3& point) const;
    // The world point at viewport (x, y) and distance z in front of the camera.
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;

    // The first enabled camera tagged "MainCamera", else the first enabled camera, else nullptr.
    static Camera* main();
    // Enabled cameras on active objects of live scenes, in the order they were enabled.
    static const std::vector<Camera*>& allCameras() { return enabled_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    int pixelWidth_ = 1280;
    int pixelHeight_ = 720;
    static inline std::vector<Camera*> enabled_;
};

}  // namespace engine

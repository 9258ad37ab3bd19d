#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/physics/Bounds.h"

namespace engine {

class Camera;

// Decides what a camera cannot see, so the renderer skips it: boxes wholly outside the view
// frustum (between the near and far clip planes), and, with fog on, boxes wholly past the fog's
// end, where every surface is drawn in the fog colour alone.
class ViewCuller {
public:
    // Sees everything until Set.
    ViewCuller() = default;

    // The view of `camera` as it stands, with the fog of RenderSettings as it stands.
    void Set(const Camera& camera);
    // A view from a view-projection matrix (OpenGL clip space), and a distance from `eye` beyond
    // which nothing is seen (none when `maxDistance` is negative).
    void Set(const glm::mat4& viewProjection, const glm::vec3& eye, float maxDistance);

    // False when nothing of the world-space box can show.
    bool Visible(const Bounds& world) const;

    // The world-space box around `local` (a box in an object's space) moved by `localToWorld`.
    static Bounds ToWorld(const Bounds& local, const glm::mat4& localToWorld);

private:
    // Planes as (normal, offset), the inside where dot(normal, p) + offset >= 0.
    std::array<glm::vec4, 6> planes_{};
    bool everything_ = true;
    glm::vec3 eye_{0.0f};
    float maxDistance_ = -1.0f;
};

}  // namespace engine

#pragma once

#include <glm/glm.hpp>

// Where the sun's shadow map looks: an orthographic box along the light around the near part of
// the camera's view. The box is fitted to the sphere around that part, so its size does not
// change as the camera turns, and it moves in whole texels, so the shadows' edges stand still
// as the camera moves instead of crawling.
struct ShadowFrustum {
    // The near part of a perspective view: from the camera's near plane to `farDistance`.
    struct View {
        glm::vec3 position{0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};
        // Vertical field of view, radians, and width over height.
        float fieldOfView = 1.0f;
        float aspect = 1.0f;
        float nearDistance = 0.3f;
        float farDistance = 60.0f;
    };

    // World to the shadow map's clip space (OpenGL's -1..1 on every axis).
    glm::mat4 viewProjection{1.0f};
    // The side of one texel, in scene units.
    float texelSize = 0.0f;

    // The box for a map of `mapSize` texels a side, lit along `lightDirection` (where the light
    // travels). It reaches `casterReach` further towards the light than the sphere, so what
    // stands between the sun and the view (a tall building) still casts into it.
    static ShadowFrustum Fit(const View& view, const glm::vec3& lightDirection, int mapSize,
                             float casterReach);
    // The sphere around the near part of a view, as (centre, radius).
    static glm::vec4 BoundingSphere(const View& view);
};

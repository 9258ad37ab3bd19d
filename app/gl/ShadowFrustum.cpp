#include "app/gl/ShadowFrustum.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

glm::vec4 ShadowFrustum::BoundingSphere(const View& view) {
    const float n = std::max(view.nearDistance, 0.0f);
    const float f = std::max(view.farDistance, n + 1e-3f);
    // A corner of the slice at depth d lies d * k off the view's axis.
    const float tanHalf = std::tan(view.fieldOfView * 0.5f);
    const float k2 = tanHalf * tanHalf * (1.0f + view.aspect * view.aspect);
    // The centre on the axis as far from the near corners as from the far ones, unless that lies
    // beyond the far plane (a wide view): then the far corners alone decide.
    float depth = (n + f) * (1.0f + k2) * 0.5f;
    float radius = 0.0f;
    if (depth >= f) {
        depth = f;
        radius = f * std::sqrt(k2);
    } else {
        radius = std::sqrt((f - depth) * (f - depth) + f * f * k2);
    }
    const glm::vec3 centre = view.position + glm::normalize(view.forward) * depth;
    return {centre, radius};
}

ShadowFrustum ShadowFrustum::Fit(const View& view, const glm::vec3& lightDirection, int mapSize,
                                 float casterReach) {
    const glm::vec4 sphere = BoundingSphere(view);
    // Whole metres, so a slight change of the view's shape does not rescale the texels.
    const float radius = std::max(1.0f, std::ceil(sphere.w));
    const int size = std::max(1, mapSize);
    ShadowFrustum result;
    result.texelSize = 2.0f * radius / static_cast<float>(size);

    const glm::vec3 direction = glm::normalize(lightDirection);
    const glm::vec3 up =
        std::abs(direction.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    // Turned only, about the world's origin: the same world point always falls on the same
    // place of the grid of texels, which moves only in whole steps below.
    const glm::mat4 lightView = glm::lookAtLH(glm::vec3(0.0f), direction, up);
    glm::vec3 centre = glm::vec3(lightView * glm::vec4(glm::vec3(sphere), 1.0f));
    centre.x = std::floor(centre.x / result.texelSize) * result.texelSize;
    centre.y = std::floor(centre.y / result.texelSize) * result.texelSize;
    const glm::mat4 projection =
        glm::orthoLH_NO(centre.x - radius, centre.x + radius, centre.y - radius, centre.y + radius,
                        centre.z - radius - std::max(casterReach, 0.0f), centre.z + radius);
    result.viewProjection = projection * lightView;
    return result;
}

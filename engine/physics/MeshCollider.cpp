#include "engine/physics/MeshCollider.h"

namespace engine {

Bounds MeshCollider::LocalBounds() const {
    if (vertices.empty()) {
        return Bounds(center, glm::vec3(0.0f));
    }
    glm::vec3 lo = vertices.front();
    glm::vec3 hi = vertices.front();
    for (const glm::vec3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    return Bounds::FromMinMax(lo + center, hi + center);
}

}  // namespace engine

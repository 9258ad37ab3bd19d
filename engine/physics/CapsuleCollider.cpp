#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace engine {

Bounds CapsuleCollider::LocalBounds() const {
    glm::vec3 size(radius * 2.0f);
    size[static_cast<int>(direction)] = std::max(height, radius * 2.0f);
    return Bounds(center, size);
}

}  // namespace engine

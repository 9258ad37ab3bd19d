#include "engine/render/Light.h"

#include "engine/object/Transform.h"

namespace engine {

glm::vec3 Light::direction() const {
    return glm::normalize(transform().forward());
}

void Light::OnEnable() {
    enabled_.push_back(this);
}

void Light::OnDisable() {
    std::erase(enabled_, this);
}

}  // namespace engine

#include "engine/render/Light.h"

#include "engine/object/Transform.h"

namespace engine {

glm::vec3 Light::direction() const {
    return glm::normalize(transform().forward());
}

glm::vec3 Light::position() const {
    return transform().position();
}

Light* Light::main() {
    for (Light* light : enabled_) {
        if (light->type == LightType::Directional) {
            return light;
        }
    }
    return nullptr;
}

void Light::OnEnable() {
    enabled_.push_back(this);
}

void Light::OnDisable() {
    std::erase(enabled_, this);
}

}  // namespace engine

#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"

namespace engine {

// The sun: a directional light shining along its object's forward. The renderer uses the first
// enabled one.
class Light final : public ComponentBase<Light> {
public:
    glm::vec4 color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;

    // Unit vector the light travels along.
    glm::vec3 direction() const;

    // The first enabled light, or nullptr.
    static Light* main() { return enabled_.empty() ? nullptr : enabled_.front(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Light*> enabled_;
};

}  // namespace engine

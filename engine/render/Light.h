#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

// A light of the scene. The first enabled directional light is the sun: it lights everything
// and casts the shadows. Point and spot lights (street lamps, headlights) light what is within
// `range` of them; the renderer uses the nearest few to the camera.
class Light final : public ComponentBase<Light> {
public:
    LightType type = LightType::Directional;
    glm::vec4 color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    // Point and spot: the distance at which the light has faded to nothing.
    float range = 10.0f;
    // Spot: the full angle of the cone, degrees.
    float spotAngle = 60.0f;
    // Directional: whether it casts shadows.
    bool shadows = true;

    // Unit vector the light travels along (its object's forward).
    glm::vec3 direction() const;
    glm::vec3 position() const;

    // The first enabled directional light, or nullptr.
    static Light* main();
    // Every enabled light, in the order they were enabled.
    static const std::vector<Light*>& Enabled() { return enabled_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Light*> enabled_;
};

}  // namespace engine

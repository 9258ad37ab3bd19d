#pragma once

#include <glm/glm.hpp>

namespace engine {

// Scene-wide look: linear fog and the ambient light added to every lit surface.
class RenderSettings {
public:
    static inline bool fog = false;
    static inline glm::vec4 fogColor{0.7f, 0.75f, 0.8f, 1.0f};
    // Distances from the camera where fog starts and where it hides everything.
    static inline float fogStartDistance = 50.0f;
    static inline float fogEndDistance = 300.0f;
    static inline glm::vec4 ambientLight{0.35f, 0.37f, 0.42f, 1.0f};

    // Restores the defaults (tests, scene changes that want a clean slate).
    static void Reset();

    // How much of a surface at `distance` is still seen through the fog: 1 near, 0 beyond the end.
    static float FogVisibility(float distance);
};

}  // namespace engine

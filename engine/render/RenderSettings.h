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
    // Hemisphere ambient: `ambientLight` comes from the sky above, `groundAmbient` from below;
    // a surface gets a mix by how far its normal points up.
    static inline glm::vec4 ambientLight{0.35f, 0.37f, 0.42f, 1.0f};
    static inline glm::vec4 groundAmbient{0.22f, 0.21f, 0.19f, 1.0f};

    // A gradient sky drawn behind everything, from `skyHorizonColor` at the horizon to
    // `skyTopColor` overhead, with the sun's disc where the main light comes from. Fog should use
    // the horizon colour so far things melt into it. Off: the camera's background colour.
    static inline bool sky = false;
    static inline glm::vec4 skyTopColor{0.32f, 0.55f, 0.88f, 1.0f};
    static inline glm::vec4 skyHorizonColor{0.7f, 0.75f, 0.8f, 1.0f};
    static inline bool sunDisc = true;

    // How dark the sun's shadows are: 0 none, 1 only ambient light left in them.
    static inline float shadowStrength = 0.65f;
    // Night: 0 by day, 1 at night. Scales every material's emission (lit windows, lamp heads,
    // headlights).
    static inline float emission = 0.0f;
    // Weather on the surfaces, 0..1: wet surfaces are darker and shine; snow whitens the faces
    // that look up, except on materials that are `snowFree`.
    static inline float wetness = 0.0f;
    static inline float snowCover = 0.0f;
    // The wind the trees bend in (scene units per second along X and Z); see Material::sway.
    static inline glm::vec3 wind{0.0f};

    // Restores the defaults (tests, scene changes that want a clean slate).
    static void Reset();

    // How much of a surface at `distance` is still seen through the fog: 1 near, 0 beyond the end.
    static float FogVisibility(float distance);
};

}  // namespace engine

/*
 * Restores the shared scene look and computes linear fog from it.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

namespace engine {

void RenderSettings::Reset() {
    // These values repeat the header's initialisers; change both together.
    fog = false;
    fogColor = {0.7f, 0.75f, 0.8f, 1.0f};
    fogStartDistance = 50.0f;
    fogEndDistance = 300.0f;
    ambientLight = {0.35f, 0.37f, 0.42f, 1.0f};
    groundAmbient = {0.22f, 0.21f, 0.19f, 1.0f};
    sky = false;
    skyTopColor = {0.32f, 0.55f, 0.88f, 1.0f};
    skyHorizonColor = {0.7f, 0.75f, 0.8f, 1.0f};
    sunDisc = true;
    shadowStrength = 0.65f;
    emission = 0.0f;
    wetness = 0.0f;
    snowCover = 0.0f;
    wind = glm::vec3(0.0f);
}

float RenderSettings::FogVisibility(float distance) {
    if (!fog) {
        return 1.0f;
    }
    const float range = fogEndDistance - fogStartDistance;
    // Avoids dividing by a zero or negative range: fog becomes a hard edge at the start distance.
    if (range <= 1e-6f) {
        return distance < fogStartDistance ? 1.0f : 0.0f;
    }
    // With fog from 50 to 300, a distance of 175 gives 125 / 250 = 0.5.
    return std::clamp((fogEndDistance - distance) / range, 0.0f, 1.0f);
}

}  // namespace engine

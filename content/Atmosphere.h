#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "level/TimeOfDay.h"
#include "level/Weather.h"

namespace engine {
class Light;
}

// How the air, the sky and the sun look at a time of day in a weather: what the scene-wide
// render settings and the sun are set to. The menus and the garage are seen at Day().
class Atmosphere {
public:
    // The sky's gradient; the fog always takes the horizon colour, so far things melt into it.
    glm::vec4 skyTopColor{0.0f};
    glm::vec4 skyHorizonColor{0.0f};
    bool sunDisc = true;
    float fogStartDistance = 80.0f;
    float fogEndDistance = 320.0f;
    // Hemisphere ambient: from the sky above and bounced off the ground below.
    glm::vec4 ambientLight{0.0f};
    glm::vec4 groundAmbient{0.0f};

    // The sun (the moon at night): where it shines from, its light and its shadows.
    glm::vec3 sunEulerAngles{50.0f, -35.0f, 0.0f};
    glm::vec4 sunColor{1.0f};
    float sunIntensity = 1.0f;
    bool sunShadows = true;
    float shadowStrength = 0.65f;

    float emission = 0.0f;
    float wetness = 0.0f;
    float snowCover = 0.0f;
    glm::vec3 wind{0.0f};
    // Street lamps and headlights are switched on.
    bool lampsOn = false;

    static Atmosphere For(TimeOfDay time, Weather weather);
    // A clear day: the menus, the garage and a district with no level running.
    static Atmosphere Day() { return For(TimeOfDay::Day, Weather::None); }

    // Writes the look into RenderSettings and onto `sun`, when there is one (its object is turned
    // to where the light comes from).
    void Apply(engine::Light* sun) const;

    // How many times any atmosphere was applied: a scene being torn down restores the day only
    // when no scene built since has set its own look.
    static uint32_t Applications() { return applications_; }

private:
    static Atmosphere Clear(TimeOfDay time);
    void Overcast(Weather weather, TimeOfDay time);
    // Moves the sky's top and horizon towards a cloud colour, each scaled by its shade and by
    // the share given (0 keeps the sky, 1 is all cloud).
    void Clouds(glm::vec3 cloud, float topShade, float topShare, float horizonShade,
                float horizonShare);

    static inline uint32_t applications_ = 0;
};

/*
 * A time of day and a weather are turned into one set of look values, which are then written to
 * the scene-wide render settings and the sun. For takes the clear look of the time and lets the
 * weather alter it; that order matters, as the weather mostly scales or blends what is already
 * there. Apply changes nothing in the object, and lampsOn is not among the values it writes.
 */
#include "content/Atmosphere.h"

#include "engine/object/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace {

// How bright the sky is at each time, so clouds at night stay as dark as the night.
float SkyBrightness(TimeOfDay time) {
    switch (time) {
        case TimeOfDay::Day:
            return 1.0f;
        case TimeOfDay::Evening:
            return 0.6f;
        case TimeOfDay::Night:
            return 0.14f;
    }
    // Reached only by a value outside the three named times, which then counts as full daylight.
    return 1.0f;
}

glm::vec4 Towards(const glm::vec4& color, const glm::vec3& target, float amount) {
    // An amount of 0 keeps the colour and 1 gives the target: 0.2 moved towards 0.6 by 0.25
    // becomes 0.3. Alpha is always set to 1.
    return {glm::mix(glm::vec3(color), target, amount), 1.0f};
}

}  // namespace

Atmosphere Atmosphere::Clear(TimeOfDay time) {
    // Whatever a case leaves out keeps the default from the class: the day keeps fog from 80 to
    // 320, its shadow strength of 0.65 and the lamps off.
    Atmosphere a;
    switch (time) {
        case TimeOfDay::Day:
            a.skyTopColor = {0.17f, 0.39f, 0.80f, 1.0f};
            a.skyHorizonColor = {0.71f, 0.81f, 0.92f, 1.0f};
            a.ambientLight = {0.44f, 0.48f, 0.56f, 1.0f};
            a.groundAmbient = {0.27f, 0.25f, 0.21f, 1.0f};
            a.sunEulerAngles = {52.0f, -35.0f, 0.0f};
            a.sunColor = {1.0f, 0.96f, 0.88f, 1.0f};
            a.sunIntensity = 0.95f;
            break;
        case TimeOfDay::Evening:
            // Low in the west: long shadows and a warm sky where it sets.
            a.skyTopColor = {0.20f, 0.23f, 0.47f, 1.0f};
            a.skyHorizonColor = {0.96f, 0.60f, 0.46f, 1.0f};
            a.fogStartDistance = 70.0f;
            a.fogEndDistance = 290.0f;
            a.ambientLight = {0.36f, 0.31f, 0.38f, 1.0f};
            a.groundAmbient = {0.23f, 0.17f, 0.14f, 1.0f};
            // A pitch of 13 degrees, against 52 by day, is what makes the shadows long.
            a.sunEulerAngles = {13.0f, -62.0f, 0.0f};
            a.sunColor = {1.0f, 0.66f, 0.40f, 1.0f};
            a.sunIntensity = 0.85f;
            a.shadowStrength = 0.6f;
            a.emission = 0.5f;
            a.lampsOn = true;
            break;
        case TimeOfDay::Night:
            // The moon stands in for the sun: a faint cold light whose shadows would not show.
            a.skyTopColor = {0.012f, 0.02f, 0.06f, 1.0f};
            a.skyHorizonColor = {0.05f, 0.075f, 0.15f, 1.0f};
            a.fogStartDistance = 50.0f;
            a.fogEndDistance = 240.0f;
            a.ambientLight = {0.07f, 0.08f, 0.13f, 1.0f};
            a.groundAmbient = {0.035f, 0.035f, 0.045f, 1.0f};
            a.sunEulerAngles = {38.0f, 145.0f, 0.0f};
            a.sunColor = {0.58f, 0.68f, 0.95f, 1.0f};
            a.sunIntensity = 0.14f;
            a.sunShadows = false;
            a.shadowStrength = 0.3f;
            a.emission = 1.0f;
            a.lampsOn = true;
            break;
    }
    return a;
}

// Clouds grey the sky and soften the sun by as much as the weather brings them.
void Atmosphere::Overcast(Weather weather, TimeOfDay time) {
    // Cloud colours below are given as for daylight and scaled by this, so rain at night blends
    // towards 0.14 of its grey.
    const float bright = SkyBrightness(time);
    switch (weather) {
        case Weather::None:
            return;
        case Weather::Rain: {
            // On a clear day's top red of 0.17 the target is 0.42 x 0.8 = 0.336, and 0.8 of the
            // way there gives about 0.30. The horizon's shade of 1.25 keeps it lighter than the
            // top.
            Clouds(glm::vec3(0.42f, 0.45f, 0.49f) * bright, 0.8f, 0.8f, 1.25f, 0.75f);
            // Scaling keeps the differences between times: rain brings the day's fog to 32 and
            // 176, and the night's to 20 and 132.
            fogStartDistance *= 0.4f;
            fogEndDistance *= 0.55f;
            sunDisc = false;
            sunIntensity *= 0.5f;
            shadowStrength *= 0.45f;
            ambientLight = {glm::vec3(ambientLight) * 0.85f, 1.0f};
            wetness = 0.8f;
            return;
        }
        case Weather::Snow: {
            // A heavy grey-blue sky: the white flakes show against it.
            Clouds(glm::vec3(0.62f, 0.64f, 0.68f) * bright, 0.8f, 0.8f, 1.0f, 0.8f);
            // Snow closes the view less than rain: the day's fog runs from 40 to 208.
            fogStartDistance *= 0.5f;
            fogEndDistance *= 0.65f;
            sunDisc = false;
            sunIntensity *= 0.7f;
            shadowStrength *= 0.55f;
            // Snow on the ground throws light back up.
            groundAmbient = Towards(groundAmbient, glm::vec3(ambientLight) * 0.9f, 0.6f);
            snowCover = 0.85f;
            return;
        }
        case Weather::Wind: {
            // The horizon goes only 0.3 of the way to the cloud colour, so much of the clear look
            // stays. Fog distances, sun disc and shadows are left alone.
            Clouds(glm::vec3(0.60f, 0.64f, 0.70f) * bright, 0.85f, 0.3f, 1.0f, 0.3f);
            sunIntensity *= 0.9f;
            // Wind is the one weather that sets this vector; it is level and about 3.5 long. Rain
            // and snow leave it at zero.
            wind = {3.2f, 0.0f, 1.4f};
            return;
        }
    }
}

void Atmosphere::Clouds(glm::vec3 cloud, float topShade, float topShare, float horizonShade,
                        float horizonShare) {
    skyTopColor = Towards(skyTopColor, cloud * topShade, topShare);
    // Apply also uses the horizon colour for the fog, so greying it here greys distant things too.
    skyHorizonColor = Towards(skyHorizonColor, cloud * horizonShade, horizonShare);
}

Atmosphere Atmosphere::For(TimeOfDay time, Weather weather) {
    Atmosphere a = Clear(time);
    a.Overcast(weather, time);
    return a;
}

void Atmosphere::Apply(engine::Light* sun) const {
    using engine::RenderSettings;
    // Every setting is written each time, zeros included, so wetness, snow or wind from an earlier
    // look cannot linger.
    RenderSettings::sky = true;
    RenderSettings::skyTopColor = skyTopColor;
    RenderSettings::skyHorizonColor = skyHorizonColor;
    RenderSettings::sunDisc = sunDisc;
    RenderSettings::fog = true;
    RenderSettings::fogColor = skyHorizonColor;
    RenderSettings::fogStartDistance = fogStartDistance;
    RenderSettings::fogEndDistance = fogEndDistance;
    RenderSettings::ambientLight = ambientLight;
    RenderSettings::groundAmbient = groundAmbient;
    RenderSettings::shadowStrength = shadowStrength;
    RenderSettings::emission = emission;
    RenderSettings::wetness = wetness;
    RenderSettings::snowCover = snowCover;
    RenderSettings::wind = wind;
    // Without a sun the settings above still take effect, and the call is still counted below.
    if (sun != nullptr) {
        sun->type = engine::LightType::Directional;
        sun->transform().SetEulerAngles(sunEulerAngles);
        sun->color = sunColor;
        sun->intensity = sunIntensity;
        sun->shadows = sunShadows;
    }
    // The counter is static, shared by all atmospheres, which is also why a const method can raise
    // it.
    ++applications_;
}

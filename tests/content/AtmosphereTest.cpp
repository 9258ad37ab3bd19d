/*
 * Checks the looks that Atmosphere::For() gives for a time of day and a weather, then that Apply()
 * carries a look over into the renderer. The first three tests work on returned values alone and
 * compare them with small tables or with each other, so many limits are relations between looks
 * instead of exact colours. The last test writes to the static RenderSettings and to a live Light.
 * Those settings are shared by the whole process, so the fixture resets them and shuts the engine
 * down on both sides of each test.
 */
#include "content/Atmosphere.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

using engine::RenderSettings;

namespace {

// Night stays last: the Apply test ends by putting Day over whatever its loop left behind, and
// that check needs a glowing look to be in place.
const TimeOfDay kTimes[] = {TimeOfDay::Day, TimeOfDay::Evening, TimeOfDay::Night};
const Weather kWeathers[] = {Weather::None, Weather::Rain, Weather::Snow, Weather::Wind};

// Labels a pairing for SCOPED_TRACE, so a failure deep in the nested loops tells which look it
// came from.
std::string Name(TimeOfDay time, Weather weather) {
    const char* times[] = {"Day", "Evening", "Night"};
    const char* weathers[] = {"None", "Snow", "Rain", "Wind"};
    return std::string(times[static_cast<int>(time)]) + "/" + weathers[static_cast<int>(weather)];
}

float Brightness(const glm::vec4& c) {
    // The weights add up to 1, so white gives 1 and a grey gives its own level: (0.5, 0.5, 0.5)
    // comes out as 0.5. Alpha plays no part.
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// How far a colour is from grey.
float Saturation(const glm::vec4& c) {
    const glm::vec3 rgb(c);
    const float most = glm::max(rgb.r, glm::max(rgb.g, rgb.b));
    const float least = glm::min(rgb.r, glm::min(rgb.g, rgb.b));
    // The spread is taken relative to the strongest channel, so darkening a colour evenly leaves
    // the result alone: (0.2, 0.4, 0.8) gives 0.6 / 0.8 = 0.75, and so does half of it. Black
    // would divide by zero and counts as grey.
    return most > 0.0f ? (most - least) / most : 0.0f;
}

class AtmosphereTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleaning up before the test as well as after it keeps out anything an earlier test in
        // the same process left behind.
        engine::Engine::Shutdown();
        RenderSettings::Reset();
    }
    void TearDown() override {
        engine::Engine::Shutdown();
        RenderSettings::Reset();
    }
};

}  // namespace

// What each time and each weather sets, for every pairing of the two.
TEST_F(AtmosphereTest, EveryTimeAndWeatherSetsItsOwnValues) {
    // Glow and lamps follow the time alone; wetness, snow, wind and the sun's disc follow the
    // weather alone. Two tables of 3 and 4 rows therefore give the expected values for 12
    // pairings.
    struct TimeCase {
        TimeOfDay time;
        float emission;
        bool lampsOn;
    };
    const TimeCase times[] = {{TimeOfDay::Day, 0.0f, false},
                              {TimeOfDay::Evening, 0.5f, true},
                              {TimeOfDay::Night, 1.0f, true}};
    struct WeatherCase {
        Weather weather;
        float wetness;
        float snowCover;
        bool windy;
        bool sunDisc;  // unless clouds hide it
    };
    const WeatherCase weathers[] = {{Weather::None, 0.0f, 0.0f, false, true},
                                    {Weather::Rain, 0.8f, 0.0f, false, false},
                                    {Weather::Snow, 0.0f, 0.85f, false, false},
                                    {Weather::Wind, 0.0f, 0.0f, true, true}};
    for (const TimeCase& t : times) {
        for (const WeatherCase& w : weathers) {
            SCOPED_TRACE(Name(t.time, w.weather));
            const Atmosphere look = Atmosphere::For(t.time, w.weather);
            EXPECT_FLOAT_EQ(look.emission, t.emission);
            EXPECT_EQ(look.lampsOn, t.lampsOn);
            EXPECT_FLOAT_EQ(look.wetness, w.wetness);
            EXPECT_FLOAT_EQ(look.snowCover, w.snowCover);
            // A light breeze is allowed in any weather; a length above 1 is what counts as windy
            // here.
            EXPECT_EQ(glm::length(look.wind) > 1.0f, w.windy);
            // The wind blows level, without lifting or pressing down.
            EXPECT_FLOAT_EQ(look.wind.y, 0.0f);
            EXPECT_EQ(look.sunDisc, w.sunDisc);
            // The fog needs a stretch to thicken over, so its end must lie beyond its start.
            EXPECT_GT(look.fogEndDistance, look.fogStartDistance);
            // Holds at night too, where the light stands for the moon.
            EXPECT_GT(look.sunIntensity, 0.0f);
            // Overhead is always darker than the horizon.
            EXPECT_LT(Brightness(look.skyTopColor), Brightness(look.skyHorizonColor));
        }
    }
}

TEST_F(AtmosphereTest, TimesOfDayDifferAsTheSkyDoes) {
    const Atmosphere day = Atmosphere::For(TimeOfDay::Day, Weather::None);
    const Atmosphere evening = Atmosphere::For(TimeOfDay::Evening, Weather::None);
    const Atmosphere night = Atmosphere::For(TimeOfDay::Night, Weather::None);
    // A blue day sky, a warm evening horizon, a dark blue night.
    EXPECT_GT(day.skyTopColor.b, day.skyTopColor.r * 2.0f);
    EXPECT_GT(day.skyHorizonColor.b, day.skyTopColor.b * 0.8f);
    EXPECT_GT(evening.skyHorizonColor.r, evening.skyHorizonColor.b);
    EXPECT_GT(night.skyHorizonColor.b, night.skyHorizonColor.r);
    // White has brightness 1, so even the brighter part of the night sky stays below an eighth of
    // it.
    EXPECT_LT(Brightness(night.skyHorizonColor), 0.12f);
    // The sun: high and white by day, low and warm in the evening, a faint moon at night.
    EXPECT_GT(day.sunEulerAngles.x, 40.0f);
    EXPECT_LT(evening.sunEulerAngles.x, 20.0f);
    EXPECT_GT(evening.sunColor.r, evening.sunColor.b * 2.0f);
    EXPECT_TRUE(day.sunShadows);
    EXPECT_TRUE(evening.sunShadows);
    EXPECT_LT(night.sunIntensity, 0.2f);
    EXPECT_LT(Brightness(night.ambientLight), Brightness(day.ambientLight) * 0.25f);
    // Light from the sky above outweighs light bounced from the ground.
    for (const Atmosphere* look : {&day, &evening, &night}) {
        EXPECT_GT(Brightness(look->ambientLight), Brightness(look->groundAmbient));
    }
}

TEST_F(AtmosphereTest, CloudsGreyTheSkyAndRainShortensTheFog) {
    for (TimeOfDay time : kTimes) {
        const Atmosphere clear = Atmosphere::For(time, Weather::None);
        const Atmosphere rain = Atmosphere::For(time, Weather::Rain);
        const Atmosphere snow = Atmosphere::For(time, Weather::Snow);
        const Atmosphere wind = Atmosphere::For(time, Weather::Wind);
        // Only the time matters in this label: the four weathers are compared with each other
        // inside one pass.
        SCOPED_TRACE(Name(time, Weather::None));
        for (const Atmosphere* cloudy : {&rain, &snow, &wind}) {
            EXPECT_LT(Saturation(cloudy->skyTopColor), Saturation(clear.skyTopColor));
        }
        // Rain clouds darken the day; at night they are lit a little from below.
        if (time != TimeOfDay::Night) {
            EXPECT_LT(Brightness(rain.skyTopColor), Brightness(clear.skyTopColor));
        }
        // Rain has to cut the view by at least 30 percent, while snow below only has to shorten it
        // at all.
        EXPECT_LT(rain.fogEndDistance, clear.fogEndDistance * 0.7f);
        EXPECT_LT(snow.fogEndDistance, clear.fogEndDistance);
        EXPECT_LT(rain.sunIntensity, clear.sunIntensity);
        // Clouds at night stay night-dark.
        if (time == TimeOfDay::Night) {
            for (const Atmosphere* cloudy : {&rain, &snow, &wind}) {
                EXPECT_LT(Brightness(cloudy->skyHorizonColor), 0.2f);
            }
        }
    }
    // By day the snow sky is pale grey.
    const Atmosphere snow = Atmosphere::For(TimeOfDay::Day, Weather::Snow);
    EXPECT_GT(Brightness(snow.skyHorizonColor), 0.65f);
    EXPECT_LT(Saturation(snow.skyHorizonColor), 0.15f);
}

TEST_F(AtmosphereTest, ApplyWritesTheRenderSettingsAndTurnsTheSun) {
    // One light serves all 12 looks in turn, so a field that Apply() failed to write would still
    // hold the previous look's value and show up wherever the two differ.
    engine::GameObject* object = engine::GameObject::Create("Sun");
    auto* sun = object->AddComponent<engine::Light>();
    for (TimeOfDay time : kTimes) {
        for (Weather weather : kWeathers) {
            SCOPED_TRACE(Name(time, weather));
            const Atmosphere look = Atmosphere::For(time, weather);
            // The counter is compared with its value just before the call, so applications made
            // earlier do not matter.
            const uint32_t before = Atmosphere::Applications();
            look.Apply(sun);
            EXPECT_EQ(Atmosphere::Applications(), before + 1);
            EXPECT_TRUE(RenderSettings::sky);
            EXPECT_TRUE(RenderSettings::fog);
            EXPECT_EQ(RenderSettings::skyTopColor, look.skyTopColor);
            EXPECT_EQ(RenderSettings::skyHorizonColor, look.skyHorizonColor);
            // The renderer culls what the fog hides, which it may only do if the fog is the sky.
            EXPECT_EQ(RenderSettings::fogColor, RenderSettings::skyHorizonColor);
            EXPECT_EQ(RenderSettings::sunDisc, look.sunDisc);
            EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, look.fogStartDistance);
            EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, look.fogEndDistance);
            EXPECT_EQ(RenderSettings::ambientLight, look.ambientLight);
            EXPECT_EQ(RenderSettings::groundAmbient, look.groundAmbient);
            EXPECT_FLOAT_EQ(RenderSettings::shadowStrength, look.shadowStrength);
            EXPECT_FLOAT_EQ(RenderSettings::emission, look.emission);
            EXPECT_FLOAT_EQ(RenderSettings::wetness, look.wetness);
            EXPECT_FLOAT_EQ(RenderSettings::snowCover, look.snowCover);
            EXPECT_EQ(RenderSettings::wind, look.wind);
            EXPECT_EQ(sun->type, engine::LightType::Directional);
            EXPECT_EQ(sun->color, look.sunColor);
            EXPECT_FLOAT_EQ(sun->intensity, look.sunIntensity);
            EXPECT_EQ(sun->shadows, look.sunShadows);
            // It shines down onto the street.
            EXPECT_LT(sun->direction().y, -0.2f);
        }
    }
    // Without a sun only the settings change.
    Atmosphere::Day().Apply(nullptr);
    // The loop ended on Night, whose emission is 1, so reading 0 here proves that Apply() wrote
    // the settings without a light.
    EXPECT_FLOAT_EQ(RenderSettings::emission, 0.0f);
}

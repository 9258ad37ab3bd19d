/*
 * Plays shipped levels without a window and checks that the sky, fog, weather particles, street
 * lamps and headlights follow the level on show. SetUp runs the start scene until the menu appears
 * and adds two unlit headlights to the bus prefab; Play then picks a level, loads the game scene
 * and steps a few frames. What is shown lives in static state, namely RenderSettings, the main
 * light and the list of enabled particle systems, so the helpers read it from there. That shared
 * state is also why the tests cover changes of scene, restarts and a destroyed level, where old
 * settings could linger.
 */
#include "content/LevelAtmosphere.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/GameContent.h"
#include "content/GameScenes.h"
#include "content/SceneParts.h"
#include "content/WeatherEffects.h"
#include "core/EventSystem.h"
#include "core/events/RestartEvent.h"
#include "customization/CarCustomization.h"
#include "customization/CustomizationManager.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneManager.h"
#include "flow/GameManager.h"
#include "level/CarController.h"
#include "level/Level.h"
#include "level/LevelHandler.h"
#include "tests/content/ShippedContent.h"

using engine::ParticleSystem;
using engine::RenderSettings;
using engine::SceneManager;

namespace {

constexpr float kStep = 1.0f / 60.0f;
// These are build indices as reported by buildIndex(). Scene 0 is loaded first and moves on to the
// menu by itself while frames are stepped.
constexpr int kMenu = 1;
constexpr int kGame = 2;

// The shipped game started headless, a level of it played in the game scene.
class LevelAtmosphereTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Shutdown();
        RenderSettings::Reset();
        content = LoadShippedContent();
        ASSERT_TRUE(content);
        SceneManager::LoadScene(0);
        // Steps at most 60 frames, one second of game time, so a start scene that never moves on
        // fails the assertion below instead of hanging the test.
        for (int frame = 0; frame < 60 && SceneManager::GetActiveScene().buildIndex() <= 0;
             ++frame) {
            engine::Engine::Step(kStep);
        }
        ASSERT_EQ(SceneManager::GetActiveScene().buildIndex(), kMenu);
        // Noted while the menu is on show, so that a later return to the menu can be compared with
        // it.
        menuFogEnd = RenderSettings::fogEndDistance;
        // The bus comes with headlights, switched off.
        CarCustomization* car = CustomizationManager::Instance()->CurrentCar();
        ASSERT_NE(car, nullptr);
        ASSERT_TRUE(car->CarPrefab());
        for (float x : {-0.9f, 0.9f}) {
            // The lights go on the prefab, not on a bus in the scene, so that the buses made from
            // it for a level or after a restart have them too. They start disabled; a headlight
            // found lit later must have been switched on by the level.
            auto* light = SceneParts::Child(car->CarPrefab()->gameObject(),
                                            LevelAtmosphere::kHeadlight, {x, 0.8f, 6.0f})
                              ->AddComponent<engine::Light>();
            light->type = engine::LightType::Spot;
            light->SetEnabled(false);
        }
    }
    void TearDown() override {
        engine::Engine::Shutdown();
        RenderSettings::Reset();
    }

    static void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            engine::Engine::Step(kStep);
        }
    }

    // Plays the level `level` of pack `pack` in a freshly loaded game scene.
    static void Play(int pack, int level) {
        // Pack and level are chosen before the game scene is loaded, so that the scene finds the
        // choice when it starts. The frames after the load give the scene change and the start of
        // its objects time to happen.
        GameManager::Instance()->SetLevelPack(pack);
        GameManager::Instance()->SelectLevel(level);
        SceneManager::LoadScene(kGame);
        Frames(3);
        ASSERT_EQ(SceneManager::GetActiveScene().buildIndex(), kGame);
    }

    // Looked up anew on each call, because a scene change replaces these objects and a kept
    // pointer would dangle.
    static LevelHandler* Handler() { return engine::FindObjectOfType<LevelHandler>(); }
    static LevelAtmosphere* Sky() { return engine::FindObjectOfType<LevelAtmosphere>(); }

    // A street lamp as the district has them: its light off by day.
    static engine::Light* AddStreetLamp() {
        // The light is recognised by its object's name, so the name has to be this constant for
        // the lamp to be switched with the others.
        auto* lamp = engine::GameObject::Create(LevelAtmosphere::kStreetLampLight)
                         ->AddComponent<engine::Light>();
        lamp->type = engine::LightType::Point;
        lamp->SetEnabled(false);
        return lamp;
    }

    // Gives an empty list when there is no handler or no car, and a loop over that list checks
    // nothing. The tests that expect lit headlights therefore assert at least two of them first.
    static std::vector<engine::Light*> Headlights() {
        std::vector<engine::Light*> found;
        LevelHandler* handler = Handler();
        if (handler != nullptr && handler->theCarController) {
            handler->theCarController->gameObject().ForEachComponentInChildren<engine::Light>(
                true, [&](engine::Light& light) {
                    if (light.gameObject().name == LevelAtmosphere::kHeadlight) {
                        found.push_back(&light);
                    }
                    return true;
                });
        }
        return found;
    }

    // Adds up the capacity of the matching enabled systems, not the particles alive, so the result
    // does not depend on how long the weather has been running. Two sets of the same weather would
    // double the sum, and no matching system gives 0.
    static int Pool(ParticleSystem::Shape shape, bool followsCamera) {
        int pool = 0;
        for (const ParticleSystem* system : ParticleSystem::Enabled()) {
            if (system->shape == shape && system->followCamera == followsCamera) {
                pool += system->maxParticles;
            }
        }
        return pool;
    }

    // Returns nothing because the ASSERT macros need a void function. The fog is compared with the
    // horizon colour, as the two must match for distant streets to fade into the sky. The main
    // light is checked for null before its intensity is read.
    static void ExpectShows(const Atmosphere& look) {
        EXPECT_EQ(RenderSettings::skyHorizonColor, look.skyHorizonColor);
        EXPECT_EQ(RenderSettings::fogColor, look.skyHorizonColor);
        EXPECT_EQ(RenderSettings::skyTopColor, look.skyTopColor);
        EXPECT_FLOAT_EQ(RenderSettings::emission, look.emission);
        EXPECT_FLOAT_EQ(RenderSettings::wetness, look.wetness);
        EXPECT_FLOAT_EQ(RenderSettings::snowCover, look.snowCover);
        EXPECT_EQ(RenderSettings::wind, look.wind);
        ASSERT_NE(engine::Light::main(), nullptr);
        EXPECT_FLOAT_EQ(engine::Light::main()->intensity, look.sunIntensity);
    }

    // The weather values are compared with plain zeros and not with the fields of Day(), so a day
    // look that gained wetness, snow, wind or glow would fail here too.
    static void ExpectClearDay() {
        const Atmosphere day = Atmosphere::Day();
        EXPECT_EQ(RenderSettings::skyHorizonColor, day.skyHorizonColor);
        EXPECT_EQ(RenderSettings::fogColor, day.skyHorizonColor);
        EXPECT_FLOAT_EQ(RenderSettings::emission, 0.0f);
        EXPECT_FLOAT_EQ(RenderSettings::wetness, 0.0f);
        EXPECT_FLOAT_EQ(RenderSettings::snowCover, 0.0f);
        EXPECT_EQ(RenderSettings::wind, glm::vec3(0.0f));
        EXPECT_TRUE(ParticleSystem::Enabled().empty());
    }

    // Stays alive through TearDown, since members are destroyed with the fixture afterwards; the
    // engine is thus shut down before the content goes.
    std::unique_ptr<GameContent> content;
    float menuFogEnd = 0.0f;
};

}  // namespace

TEST_F(LevelAtmosphereTest, TheMenuIsSeenOnAClearDay) {
    ExpectClearDay();
    EXPECT_TRUE(RenderSettings::sky);
}

TEST_F(LevelAtmosphereTest, NightLineBringsTheSnowyNightAndTheMenuTheDayAgain) {
    Play(1, 3);
    // Guards the choice of pack and level: if the shipped packs were reordered, this would fail
    // before the look is compared.
    ASSERT_EQ(Handler()->currentLevel->LevelTimeOfDay, TimeOfDay::Night);
    EXPECT_EQ(Sky()->ShownLevel(), Handler()->currentLevel.Get());
    ExpectShows(Atmosphere::For(TimeOfDay::Night, Weather::Snow));
    EXPECT_EQ(Pool(ParticleSystem::Shape::Flake, true), WeatherEffects::kSnowFlakes);
    EXPECT_EQ(ParticleSystem::Enabled().size(), 1u);  // no spray in the snow
    const std::vector<engine::Light*> headlights = Headlights();
    ASSERT_GE(headlights.size(), 2u);  // ours, and any the bus is built with
    for (const engine::Light* light : headlights) {
        EXPECT_TRUE(light->enabled());
    }

    SceneManager::LoadScene(kMenu);
    Frames(2);
    ASSERT_EQ(SceneManager::GetActiveScene().buildIndex(), kMenu);
    ExpectClearDay();
    // The game scene, torn down after the menu was built, left the menu's own street as it was.
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, menuFogEnd);
}

TEST_F(LevelAtmosphereTest, RainWetsTheStreetAndTheBusThrowsSpray) {
    Play(0, 2);
    ASSERT_EQ(Handler()->currentLevel->LevelWeather, Weather::Rain);
    ExpectShows(Atmosphere::For(TimeOfDay::Day, Weather::Rain));
    EXPECT_EQ(Pool(ParticleSystem::Shape::Streak, true), WeatherEffects::kRainDrops);
    // Spray uses the same Flake shape as snow. What tells them apart is that snow follows the
    // camera and spray does not.
    EXPECT_EQ(Pool(ParticleSystem::Shape::Flake, false), WeatherEffects::kSprayDrops);
    // By day the lamps and the headlights stay off.
    for (const engine::Light* light : Headlights()) {
        EXPECT_FALSE(light->enabled());
    }
}

TEST_F(LevelAtmosphereTest, ARestartShowsTheLevelAgainWithOneSetOfWeather) {
    Play(1, 3);
    // Created after the level has started, so it is still unlit. That makes it a probe: it can
    // only light up if the restart runs the lighting again.
    engine::Light* lamp = AddStreetLamp();
    EXPECT_FALSE(lamp->enabled());  // only lamps there when the level starts are lit
    Quorvane::Events::EventSystem::Instance().Raise(RestartEvent());
    Frames(2);
    EXPECT_TRUE(lamp->enabled());
    ExpectShows(Atmosphere::For(TimeOfDay::Night, Weather::Snow));
    // Snow is a single system, so a count of 2 would mean that the restart added new weather
    // without removing the old.
    EXPECT_EQ(ParticleSystem::Enabled().size(), 1u);
    ASSERT_GE(Headlights().size(), 2u);
    for (const engine::Light* light : Headlights()) {
        EXPECT_TRUE(light->enabled()) << "the new bus's";
    }
}

TEST_F(LevelAtmosphereTest, ALevelGoneSwitchesTheLampsOffAndTheDayBack) {
    Play(1, 3);
    engine::Light* lamp = AddStreetLamp();
    // The restart is needed to get the new lamp lit; without it, the check that it goes out again
    // would prove nothing.
    Quorvane::Events::EventSystem::Instance().Raise(RestartEvent());
    Frames(1);
    ASSERT_TRUE(lamp->enabled());
    // Only the level is destroyed; the handler and the scene stay. Being immediate, the
    // destruction is complete before the next frame, in which the atmosphere has to notice it.
    engine::DestroyImmediate(&Handler()->currentLevel->gameObject());
    Frames(1);
    EXPECT_EQ(Sky()->ShownLevel(), nullptr);
    EXPECT_FALSE(lamp->enabled());
    ExpectClearDay();
    for (const engine::Light* light : Headlights()) {
        EXPECT_FALSE(light->enabled());
    }
}

// The next level comes in a new game scene, built before the old one is torn down.
TEST_F(LevelAtmosphereTest, TheNextLevelBringsItsOwnWeather) {
    Play(1, 0);
    ExpectShows(Atmosphere::For(TimeOfDay::Evening, Weather::Wind));
    EXPECT_EQ(Pool(ParticleSystem::Shape::Leaf, true), WeatherEffects::kLeaves);
    Play(1, 3);
    ExpectShows(Atmosphere::For(TimeOfDay::Night, Weather::Snow));
    // Pool looks at all enabled systems, so leaves surviving from the previous game scene would be
    // counted here.
    EXPECT_EQ(Pool(ParticleSystem::Shape::Leaf, true), 0);
    EXPECT_EQ(Pool(ParticleSystem::Shape::Flake, true), WeatherEffects::kSnowFlakes);
}

#include "app/GameSession.h"

#include <gtest/gtest.h>

#include "content/CityLayout.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

// Notes whether the sound system is still there when its scene is torn down: sources stop their
// voices from OnDestroy.
class TeardownProbe : public engine::ComponentBase<TeardownProbe> {
public:
    void OnDestroy() override {
        destroyed = true;
        audioWasThere = engine::AudioSystem::Active() != nullptr;
    }

    static inline bool destroyed = false;
    static inline bool audioWasThere = false;
};

}  // namespace

TEST(GameSession, EndsTheScenesBeforeTheSystemsAndLeavesNothingInTheFrame) {
    engine::Engine::Shutdown();
    engine::SceneManager::SetBuildList(
        {{"probe", [](engine::Scene& scene) {
              scene.CreateObject("probe")->AddComponent<TeardownProbe>();
          }}});
    CityLayout city;
    {
        engine::ScriptedInput input;
        GameSession session(input, city, {.autopilot = true, .audioDevice = false});
        session.Start();
        engine::Engine::Step(1.0f / 60.0f);
        ASSERT_FALSE(TeardownProbe::destroyed);
        EXPECT_NE(engine::AudioSystem::Active(), nullptr);
    }
    EXPECT_TRUE(TeardownProbe::destroyed);
    EXPECT_TRUE(TeardownProbe::audioWasThere);
    EXPECT_EQ(engine::AudioSystem::Active(), nullptr);
    // The session's systems and its input are gone; a frame must not reach any of them (a
    // sanitised build catches a stale registration here).
    engine::Engine::Step(1.0f / 60.0f);
    engine::SceneManager::SetBuildList({});
}

#include "content/WeatherEffects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/SceneParts.h"
#include "content/WheelSpray.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/ParticleSystem.h"

using engine::ParticleSystem;

namespace {

class WeatherEffectsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Shutdown(); }
    void TearDown() override { engine::Engine::Shutdown(); }

    static std::vector<ParticleSystem*> Systems(const engine::GameObject& root) {
        return root.GetComponentsInChildren<ParticleSystem>(true);
    }
};

}  // namespace

TEST_F(WeatherEffectsTest, EachWeatherBuildsItsOwnParticles) {
    struct Case {
        Weather weather;
        size_t systems;
        ParticleSystem::Shape shape;
        int pool;  // all its systems together
    };
    const Case cases[] = {
        {Weather::None, 0, ParticleSystem::Shape::Flake, 0},
        {Weather::Rain, 1, ParticleSystem::Shape::Streak, WeatherEffects::kRainDrops},
        {Weather::Snow, 1, ParticleSystem::Shape::Flake, WeatherEffects::kSnowFlakes},
        {Weather::Wind, 2, ParticleSystem::Shape::Leaf, WeatherEffects::kLeaves},
    };
    const glm::vec3 wind{3.0f, 0.0f, 1.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.weather));
        engine::GameObject* root = engine::GameObject::Create("Weather");
        WeatherEffects::Build(*root, c.weather, wind);
        const std::vector<ParticleSystem*> systems = Systems(*root);
        ASSERT_EQ(systems.size(), c.systems);
        int pool = 0;
        for (const ParticleSystem* system : systems) {
            EXPECT_EQ(system->shape, c.shape);
            EXPECT_TRUE(system->followCamera);
            EXPECT_TRUE(system->isActiveAndEnabled());
            EXPECT_LT(system->velocity.y, 0.0f);
            EXPECT_GT(system->areaSize.y, 5.0f);
            pool += system->maxParticles;
        }
        EXPECT_EQ(pool, c.pool);
    }
}

TEST_F(WeatherEffectsTest, RainFallsFastSnowDriftsAndLeavesBlowSideways) {
    const glm::vec3 wind{3.0f, 0.0f, 1.0f};
    engine::GameObject* rain = engine::GameObject::Create("Rain");
    WeatherEffects::Build(*rain, Weather::Rain, wind);
    const ParticleSystem* drops = Systems(*rain).front();
    EXPECT_NEAR(drops->velocity.y, -12.0f, 1.0f);
    EXPECT_LT(glm::length(drops->wind), 2.0f);

    engine::GameObject* snow = engine::GameObject::Create("Snow");
    WeatherEffects::Build(*snow, Weather::Snow, wind);
    const ParticleSystem* flakes = Systems(*snow).front();
    EXPECT_GT(flakes->velocity.y, -2.0f);
    EXPECT_GT(glm::length(flakes->wind + flakes->velocityJitter), 0.5f);

    engine::GameObject* leaves = engine::GameObject::Create("Leaves");
    WeatherEffects::Build(*leaves, Weather::Wind, wind);
    for (const ParticleSystem* system : Systems(*leaves)) {
        // With the wind the trees bend in, faster sideways than down.
        EXPECT_GT(glm::dot(system->wind, wind), 0.0f);
        EXPECT_GT(glm::length(system->wind), -system->velocity.y * 2.0f);
    }
}

TEST_F(WeatherEffectsTest, SprayRidesBehindTheRearWheels) {
    engine::GameObject* bus = engine::GameObject::Create("Bus");
    for (int i = 0; i < 4; ++i) {
        SceneParts::Child(*bus, "Wheel " + std::to_string(i),
                          {i % 2 == 0 ? -1.1f : 1.1f, 0.5f, i < 2 ? 3.8f : -2.9f});
    }
    SceneParts::Child(*bus, "Steering Wheel", {0.0f, 1.5f, -9.0f});  // not a road wheel

    engine::GameObject* spray = WeatherEffects::Spray(*bus, nullptr);
    ASSERT_NE(spray, nullptr);
    EXPECT_EQ(spray->transform().parent(), &bus->transform());
    const glm::vec3 at = spray->transform().localPosition();
    EXPECT_LT(at.z, -2.9f);
    EXPECT_GT(at.z, -4.5f);
    EXPECT_LT(at.y, 0.5f);
    auto* system = spray->GetComponent<ParticleSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(system->followCamera);
    EXPECT_EQ(system->maxParticles, WeatherEffects::kSprayDrops);
    EXPECT_GT(system->areaSize.x, 2.2f);  // both tyres
    // Standing still it throws nothing; with no car it stays so.
    EXPECT_FLOAT_EQ(system->density, 0.0f);
    auto* follow = spray->GetComponent<WheelSpray>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->spray.Get(), system);
    follow->Update();
    EXPECT_FLOAT_EQ(system->density, 0.0f);

    engine::GameObject* sled = engine::GameObject::Create("Sled");
    EXPECT_EQ(WeatherEffects::Spray(*sled, nullptr), nullptr);
}

TEST_F(WeatherEffectsTest, SprayThickensWithSpeed) {
    const struct {
        float speed;
        float density;
    } cases[] = {{0.0f, 0.0f},
                 {WheelSpray::kDrySpeed, 0.0f},
                 {(WheelSpray::kDrySpeed + WheelSpray::kFullSpeed) / 2.0f, 0.5f},
                 {WheelSpray::kFullSpeed, 1.0f},
                 {200.0f, 1.0f},
                 // Reversing through a puddle splashes too.
                 {-WheelSpray::kFullSpeed, 1.0f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(WheelSpray::DensityAt(c.speed), c.density, 1e-5f) << "at " << c.speed;
    }
}

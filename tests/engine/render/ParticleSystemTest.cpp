#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderQuality.h"
#include "tests/engine/EngineFixture.h"

using engine::GameObject;
using engine::ParticleSystem;
using engine::RenderQuality;

namespace {

class ParticleSystemTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RenderQuality::SetCurrent(RenderQuality::Level::High);
        GameObject* eye = GameObject::Create("Camera");
        eye->tag = "MainCamera";
        camera = eye->AddComponent<engine::Camera>();
    }
    void TearDown() override {
        RenderQuality::SetCurrent(RenderQuality::Level::High);
        EngineTest::TearDown();
    }

    // A system set up before it is first enabled, as a scene builder does.
    ParticleSystem* Make(const std::function<void(ParticleSystem&)>& setUp = {}) {
        GameObject* object = GameObject::Create("Weather");
        object->SetActive(false);
        auto* system = object->AddComponent<ParticleSystem>();
        system->maxParticles = 500;
        system->areaSize = {20.0f, 10.0f, 30.0f};
        system->velocity = {0.0f, -6.0f, 0.0f};
        system->wind = {2.0f, 0.0f, -1.0f};
        system->velocityJitter = {0.5f, 1.0f, 0.5f};
        if (setUp) {
            setUp(*system);
        }
        object->SetActive(true);
        return system;
    }

    void MoveCamera(const glm::vec3& position) { camera->transform().SetPosition(position); }

    // Particles outside the box around `centre`, with a little room for rounding.
    static int Outside(const ParticleSystem& system, const glm::vec3& centre) {
        const glm::vec3 half = system.areaSize * 0.5f + glm::vec3(1e-3f);
        int outside = 0;
        for (const ParticleSystem::Particle& p : system.Particles()) {
            const glm::vec3 offset = glm::abs(p.position - centre);
            const bool in = offset.x <= half.x && offset.y <= half.y && offset.z <= half.z;
            outside += in ? 0 : 1;
        }
        return outside;
    }

    engine::Camera* camera = nullptr;
};

}  // namespace

TEST_F(ParticleSystemTest, AliveCountFollowsDensityAndQualityWithinThePool) {
    ParticleSystem* system = Make([](ParticleSystem& s) { s.maxParticles = 1000; });
    const ParticleSystem::Particle* pool = system->Particles().data();
    struct Case {
        float density;
        RenderQuality::Level quality;
        int alive;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {1.0f, RenderQuality::Level::High, 1000}, {0.5f, RenderQuality::Level::High, 500},
        {1.0f, RenderQuality::Level::Low, 300},   {0.5f, RenderQuality::Level::Medium, 300},
        {0.0015f, RenderQuality::Level::High, 2}, {0.0f, RenderQuality::Level::High, 0},
        {3.0f, RenderQuality::Level::High, 1000}, {-1.0f, RenderQuality::Level::High, 0},
        {nan, RenderQuality::Level::High, 0},     {1.0f, RenderQuality::Level::High, 1000},
    };
    for (const Case& c : cases) {
        system->density = c.density;
        RenderQuality::SetCurrent(c.quality);
        system->Step(0.0f);
        EXPECT_EQ(system->aliveCount(), c.alive)
            << "density " << c.density << ", " << RenderQuality::Name(c.quality);
        // Density moves within the pool: no new storage.
        EXPECT_EQ(system->Particles().data(), pool);
        EXPECT_EQ(Outside(*system, {0, 0, 0}), 0);
    }
}

TEST_F(ParticleSystemTest, PoolIsSizedOnceWhenFirstEnabled) {
    ParticleSystem* system = Make([](ParticleSystem& s) { s.maxParticles = 40; });
    EXPECT_EQ(system->aliveCount(), 40) << "alive as soon as it is enabled";
    system->maxParticles = 4000;
    system->gameObject().SetActive(false);
    system->gameObject().SetActive(true);
    system->Step(0.1f);
    EXPECT_EQ(system->aliveCount(), 40);

    for (const int pool : {0, -5}) {
        ParticleSystem* empty = Make([pool](ParticleSystem& s) { s.maxParticles = pool; });
        empty->Step(0.1f);
        EXPECT_EQ(empty->aliveCount(), 0);
    }
    // Never enabled: nothing to step.
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    ParticleSystem* idle = off->AddComponent<ParticleSystem>();
    idle->Step(0.1f);
    EXPECT_EQ(idle->aliveCount(), 0);
    EXPECT_EQ(ParticleSystem::Enabled().size(), 3u);
}

TEST_F(ParticleSystemTest, EveryShapeStaysInsideItsBoxAndKeepsMoving) {
    for (const ParticleSystem::Shape shape :
         {ParticleSystem::Shape::Streak, ParticleSystem::Shape::Flake,
          ParticleSystem::Shape::Leaf}) {
        ParticleSystem* system = Make([shape](ParticleSystem& s) {
            s.shape = shape;
            s.wind = {5.0f, 0.5f, -3.0f};
        });
        const glm::vec3 before = system->Particles()[0].position;
        for (int i = 0; i < 2000; ++i) {
            system->Step(1.0f / 60.0f);
        }
        EXPECT_EQ(Outside(*system, {0, 0, 0}), 0) << static_cast<int>(shape);
        EXPECT_NE(system->Particles()[0].position, before);
        for (const ParticleSystem::Particle& p : system->Particles()) {
            ASSERT_TRUE(std::isfinite(p.spin));
            ASSERT_LE(std::abs(p.spin), 6.2832f);
        }
        system->gameObject().SetActive(false);
    }
}

TEST_F(ParticleSystemTest, LeavesTumble) {
    ParticleSystem* leaves = Make([](ParticleSystem& s) { s.shape = ParticleSystem::Shape::Leaf; });
    const float spin = leaves->Particles()[0].spin;
    leaves->Step(0.1f);
    // At least 1.5 radians a second.
    EXPECT_GT(std::abs(std::remainder(leaves->Particles()[0].spin - spin, 6.2832f)), 0.14f);
}

TEST_F(ParticleSystemTest, ADropThatFallsOutOfTheBottomComesBackAtTheTop) {
    ParticleSystem* rain = Make([](ParticleSystem& s) {
        s.maxParticles = 1;
        s.wind = glm::vec3(0.0f);
        s.velocityJitter = glm::vec3(0.0f);
        s.velocity = {0.0f, -10.0f, 0.0f};
    });
    const float top = rain->areaSize.y * 0.5f;
    float y = rain->Particles()[0].position.y;
    int reentries = 0;
    for (int i = 0; i < 60; ++i) {
        rain->Step(0.05f);
        const float now = rain->Particles()[0].position.y;
        if (now > y) {
            ++reentries;
            EXPECT_GT(now, top - 0.5f - 1e-3f) << "one step's fall below the top";
        } else {
            EXPECT_NEAR(now, y - 0.5f, 1e-3f);
        }
        y = now;
    }
    EXPECT_GE(reentries, 2);
}

TEST_F(ParticleSystemTest, TheBoxFollowsTheCameraAndStaysEvenlyFilled) {
    ParticleSystem* system = Make([](ParticleSystem& s) { s.maxParticles = 2000; });
    // A fast drive, then a jump far away (a teleport to another part of the city).
    glm::vec3 eye(0.0f);
    for (int i = 0; i < 120; ++i) {
        eye += glm::vec3(0.8f, 0.05f, 0.3f);
        MoveCamera(eye);
        system->Step(1.0f / 60.0f);
        ASSERT_EQ(Outside(*system, eye), 0) << "frame " << i;
    }
    eye = {5000.0f, -300.0f, 12000.0f};
    MoveCamera(eye);
    system->Step(1.0f / 60.0f);
    ASSERT_EQ(Outside(*system, eye), 0);

    // Each half of the box along each axis holds about half of them.
    for (int axis = 0; axis < 3; ++axis) {
        int below = 0;
        for (const ParticleSystem::Particle& p : system->Particles()) {
            below += p.position[axis] < eye[axis] ? 1 : 0;
        }
        EXPECT_GT(below, 800) << "axis " << axis;
        EXPECT_LT(below, 1200) << "axis " << axis;
    }
}

TEST_F(ParticleSystemTest, WithoutTheCameraTheBoxIsOnTheObject) {
    const glm::vec3 home(100.0f, 5.0f, -40.0f);
    ParticleSystem* fountain = Make([&](ParticleSystem& s) {
        s.followCamera = false;
        s.transform().SetPosition(home);
    });
    MoveCamera({-500, 0, 0});
    fountain->Step(0.2f);
    EXPECT_EQ(Outside(*fountain, home), 0);

    ParticleSystem* rain = Make();
    camera->gameObject().SetActive(false);
    rain->transform().SetPosition(home);
    rain->Step(0.2f);
    EXPECT_EQ(Outside(*rain, home), 0) << "no camera: the object's box";
}

TEST_F(ParticleSystemTest, EqualSeedsGiveEqualParticles) {
    const auto positions = [&](uint32_t seed) {
        ParticleSystem* system = Make([seed](ParticleSystem& s) { s.seed = seed; });
        for (int i = 0; i < 300; ++i) {
            system->Step(1.0f / 30.0f);
        }
        std::vector<glm::vec3> out;
        for (const ParticleSystem::Particle& p : system->Particles()) {
            out.push_back(p.position);
        }
        system->gameObject().SetActive(false);
        return out;
    };
    EXPECT_EQ(positions(7), positions(7));
    EXPECT_NE(positions(7), positions(8));
    EXPECT_EQ(positions(0), positions(0));
}

TEST_F(ParticleSystemTest, ZeroAndHugeStepsAreSafe) {
    ParticleSystem* system = Make([](ParticleSystem& s) { s.seed = 3; });
    ParticleSystem* twin = Make([](ParticleSystem& s) { s.seed = 3; });
    const glm::vec3 first = system->Particles()[0].position;
    system->Step(0.0f);
    EXPECT_EQ(system->Particles()[0].position, first);

    // A hitch moves them no further than the longest step.
    system->Step(1e9f);
    twin->Step(ParticleSystem::kMaxStep);
    EXPECT_EQ(system->Particles()[0].position, twin->Particles()[0].position);

    const float inf = std::numeric_limits<float>::infinity();
    for (const float seconds : {inf, -inf, std::numeric_limits<float>::quiet_NaN(), -3.0f}) {
        system->Step(seconds);
        EXPECT_EQ(Outside(*system, {0, 0, 0}), 0) << seconds;
    }
}

TEST_F(ParticleSystemTest, UpdateStepsByTheFrameTime) {
    ParticleSystem* system = Make([](ParticleSystem& s) {
        s.areaSize = glm::vec3(1000.0f);
        s.wind = glm::vec3(0.0f);
        s.velocityJitter = glm::vec3(0.0f);
        s.velocity = {0.0f, -2.0f, 0.0f};
    });
    const glm::vec3 before = system->Particles()[0].position;
    Frame(0.1f);
    EXPECT_NEAR(system->Particles()[0].position.y, before.y - 0.2f, 1e-3f);
}

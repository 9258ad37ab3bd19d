#include "traffic/WheelSpinner.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/Engine.h"
#include "engine/math/Rotation.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"

using Traffic::WheelSpinner;

namespace {

constexpr float kRadius = 0.4f;
constexpr float kFrame = 1.0f / 60.0f;

// A car turned to face +X, with two wheels, that has had a frame to see where it stands.
class WheelSpinnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Shutdown();
        car = engine::GameObject::Create("Car");
        car->transform().SetPosition({10.0f, 0.0f, -4.0f});
        car->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        spinner = car->AddComponent<WheelSpinner>();
        spinner->radius = kRadius;
        for (float side : {-1.0f, 1.0f}) {
            engine::GameObject* wheel = engine::GameObject::Create("Wheel");
            wheel->transform().SetParent(&car->transform(), false);
            wheel->transform().SetLocalPosition({side * 0.8f, kRadius, 1.2f});
            spinner->wheels.emplace_back(&wheel->transform());
        }
        engine::Engine::Step(kFrame);
    }
    void TearDown() override { engine::Engine::Shutdown(); }

    // Moves the car by `offset` in its own frame and lets a frame pass.
    void Drive(glm::vec3 offset) {
        engine::Transform& t = car->transform();
        t.SetPosition(t.position() + t.rotation() * offset);
        engine::Engine::Step(kFrame);
    }

    // How far every wheel has turned from upright about its axle, degrees in [0, 360).
    void ExpectWheelsAt(float degrees) const {
        EXPECT_NEAR(spinner->angle(), degrees, 0.05f);
        for (const auto& wheel : spinner->wheels) {
            EXPECT_LT(engine::Rotation::Angle(wheel->localRotation(),
                                              engine::Rotation::Euler(degrees, 0.0f, 0.0f)),
                      0.05f);
        }
    }

    engine::GameObject* car = nullptr;
    WheelSpinner* spinner = nullptr;
};

TEST_F(WheelSpinnerTest, RollsTheWheelsByTheDistanceAlongTheNoseOverTheRadius) {
    const struct {
        const char* what;
        glm::vec3 offset;  // in the car's frame
        float degrees;
    } cases[] = {
        {"half a metre forward", {0.0f, 0.0f, 0.5f}, glm::degrees(0.5f / kRadius)},
        {"a little back", {0.0f, 0.0f, -0.1f}, 360.0f - glm::degrees(0.1f / kRadius)},
        {"forward and a little aside", {0.3f, 0.0f, 0.2f}, glm::degrees(0.2f / kRadius)},
        {"pushed sideways", {0.6f, 0.0f, 0.0f}, 0.0f},
        {"put back on the road far away", {0.0f, 0.0f, WheelSpinner::kMaxStep + 1.0f}, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Drive(c.offset);
        ExpectWheelsAt(c.degrees);
    }
}

TEST_F(WheelSpinnerTest, TheTopOfAWheelGoesTheWayTheCarDrives) {
    Drive({0.0f, 0.0f, 0.2f});
    const engine::Transform& wheel = *spinner->wheels.front();
    const glm::vec3 top = car->transform().InverseTransformDirection(wheel.up());
    EXPECT_GT(top.z, 0.1f);
}

TEST_F(WheelSpinnerTest, KeepsCountingAcrossFramesAndStartsAfreshWhereACarReappears) {
    for (int i = 0; i < 3; ++i) {
        Drive({0.0f, 0.0f, 0.25f});
    }
    ExpectWheelsAt(glm::degrees(0.75f / kRadius));

    // Taken off the road and put back a short way off: the hop itself rolls nothing.
    car->SetActive(false);
    engine::Engine::Step(kFrame);
    car->transform().SetPosition(car->transform().position() + glm::vec3(2.0f, 0.0f, 0.0f));
    car->SetActive(true);
    engine::Engine::Step(kFrame);
    ExpectWheelsAt(glm::degrees(0.75f / kRadius));
    Drive({0.0f, 0.0f, 0.25f});
    ExpectWheelsAt(glm::degrees(1.0f / kRadius));
}

}  // namespace

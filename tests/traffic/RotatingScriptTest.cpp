#include "traffic/RotatingScript.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/Engine.h"
#include "engine/math/Rotation.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"

using Traffic::RotatingScript;

namespace {

class RotatingScriptTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Shutdown(); }
    void TearDown() override { engine::Engine::Shutdown(); }
};

TEST_F(RotatingScriptTest, TurnsByTheRateTimesTheTimeAboutItsOwnAxes) {
    struct Case {
        glm::vec3 rate;  // zero: left at its default
        glm::vec3 axis;  // the own axis it turns about
        float degreesPerSecond;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, 360},  // a turn a second about its forward axis
        {{90, 0, 0}, {1, 0, 0}, 90},
        {{0, -45, 0}, {0, 1, 0}, -45},
    };
    // Turned and tilted to begin with, under a turned parent: own axes are neither the parent's
    // nor the world's.
    const glm::quat start = engine::Rotation::Euler(30, 90, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.degreesPerSecond << " about " << c.axis.x << ","
                                          << c.axis.y << "," << c.axis.z);
        SetUp();
        engine::GameObject* parent = engine::GameObject::Create("Mast");
        parent->transform().SetEulerAngles({0, 45, 0});
        engine::GameObject* prop = engine::GameObject::Create("Fan");
        prop->transform().SetParent(&parent->transform(), false);
        prop->transform().SetLocalRotation(start);
        auto* script = prop->AddComponent<RotatingScript>();
        if (c.rate != glm::vec3(0.0f)) {
            script->rotation = c.rate;
        }
        for (int i = 0; i < 5; ++i) {
            engine::Engine::Step(0.1f);
        }
        const glm::quat expected =
            start * engine::Rotation::AngleAxis(c.degreesPerSecond * 0.5f, c.axis);
        EXPECT_LT(engine::Rotation::Angle(prop->transform().localRotation(), expected), 0.05f);
    }
}

}  // namespace

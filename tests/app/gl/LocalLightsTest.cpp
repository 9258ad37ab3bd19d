/*
 * Checks how LocalLights picks, orders, fades and packs the point and spot lights near a
 * viewpoint. A test spawns lights through Add, calls Select with the enabled lights, an eye
 * position, a culler and a limit, and then reads the outcome. Weights, colours, positions,
 * directions and cones share one index, which is the rank by distance, so entry 0 of each belongs
 * to the same light. A further Select replaces the outcome of the one before.
 */
#include "app/gl/LocalLights.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ViewCuller.h"
#include "tests/engine/EngineFixture.h"

using engine::GameObject;
using engine::Light;
using engine::LightType;

namespace {

class LocalLightsTest : public EngineTest {
protected:
    // Fields other than the type stay at the defaults of Light. The caller gets the component back
    // to change what its case needs, and must do so before Select reads it.
    Light* Add(const std::string& name, LightType type, glm::vec3 position) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(position);
        auto* light = object->AddComponent<Light>();
        light->type = type;
        return light;
    }
    // Names come out in rank order, so comparing the list checks the order as well as the choice.
    std::vector<std::string> Chosen() const {
        std::vector<std::string> names;
        for (int i = 0; i < lights.count(); ++i) {
            names.push_back(lights.light(i)->gameObject().name);
        }
        return names;
    }

    LocalLights lights;
    // Sees everything.
    engine::ViewCuller everything;
};

}  // namespace

// "Off" and "Nowhere" stand nearer than the lights chosen, so they would come first if zero
// intensity or zero range did not rule them out.
TEST_F(LocalLightsTest, ChoosesTheNearestPointAndSpotLightsTheViewCanReach) {
    Add("Sun", LightType::Directional, {0, 0, 1});
    Add("Far", LightType::Point, {0, 0, 40});
    Add("Near", LightType::Spot, {0, 0, 5});
    Add("Middle", LightType::Point, {0, 0, 20});
    Add("Off", LightType::Point, {0, 0, 2})->intensity = 0.0f;
    Add("Nowhere", LightType::Point, {0, 0, 3})->range = 0.0f;
    Add("Behind", LightType::Point, {0, 0, -30})->range = 5.0f;

    // The limit of 8 leaves room for all four candidates, ranked by distance 5, 20, 30 and 40.
    // "Behind" comes before "Far" because only distance counts, not the side it is on.
    lights.Select(Light::Enabled(), glm::vec3(0.0f), everything, 8);
    EXPECT_EQ(Chosen(), (std::vector<std::string>{"Near", "Middle", "Behind", "Far"}));
    lights.Select(Light::Enabled(), glm::vec3(0.0f), everything, 2);
    EXPECT_EQ(Chosen(), (std::vector<std::string>{"Near", "Middle"}));
    lights.Select(Light::Enabled(), glm::vec3(0.0f), everything, 0);
    EXPECT_EQ(lights.count(), 0);

    // A camera at the origin looking along +Z cannot see what lies behind it beyond its reach.
    auto* camera = GameObject::Create("Eye")->AddComponent<engine::Camera>();
    // "Behind" stands at z = -30 with a range of 5, so its light ends at z = -25 and never gets in
    // front of the camera.
    engine::ViewCuller view;
    view.Set(*camera);
    lights.Select(Light::Enabled(), glm::vec3(0.0f), view, 8);
    EXPECT_EQ(Chosen(), (std::vector<std::string>{"Near", "Middle", "Far"}));
}

TEST_F(LocalLightsTest, TheFarthestChosenFadeAsTheNextLeftOutComesAsNear) {
    Light* a = Add("A", LightType::Point, {0, 0, 10});
    Light* b = Add("B", LightType::Point, {0, 0, 20});
    Add("C", LightType::Point, {0, 0, 23});
    a->color = {1, 0.5f, 0.25f, 1};
    a->intensity = 2.0f;
    b->color = {1, 1, 1, 1};
    // C at 23 is the nearest one left out. B at 20 is 3 nearer than that, so its weight is 3 /
    // kFadeDistance; A is 13 nearer and is capped at 1.
    lights.Select(Light::Enabled(), glm::vec3(0.0f), everything, 2);
    ASSERT_EQ(lights.count(), 2);
    EXPECT_FLOAT_EQ(lights.weight(0), 1.0f);
    EXPECT_FLOAT_EQ(lights.weight(1), 3.0f / LocalLights::kFadeDistance);
    // The packed colour is colour times intensity times weight: for A, (1, 0.5, 0.25) * 2 * 1.
    EXPECT_EQ(lights.colors()[0], glm::vec3(2.0f, 1.0f, 0.5f));
    EXPECT_EQ(lights.colors()[1], glm::vec3(3.0f / LocalLights::kFadeDistance));
    // With room for all, none fades.
    lights.Select(Light::Enabled(), glm::vec3(0.0f), everything, 3);
    EXPECT_FLOAT_EQ(lights.weight(2), 1.0f);
    // More than the shader takes is as many as it takes.
    for (int i = 0; i < LocalLights::kMax + 4; ++i) {
        Add("Many", LightType::Point, {static_cast<float>(i), 1, 0});
    }
    lights.Select(Light::Enabled(), glm::vec3(0.0f), everything, 1000);
    EXPECT_EQ(lights.count(), LocalLights::kMax);
}

TEST_F(LocalLightsTest, PacksWhereEachShinesAndItsCone) {
    Light* spot = Add("Headlight", LightType::Spot, {1, 2, 3});
    spot->transform().SetEulerAngles({90, 0, 0});
    spot->spotAngle = 60.0f;
    spot->range = 12.0f;
    Add("Lamp", LightType::Point, {1, 2, 30})->range = 7.0f;
    lights.Select(Light::Enabled(), glm::vec3(0.0f), everything, 4);
    // The spot is about 3.7 from the eye and the lamp about 30, which fixes them at indices 0 and
    // 1.
    ASSERT_EQ(lights.count(), 2);
    EXPECT_EQ(lights.positions()[0], glm::vec3(1, 2, 3));
    // Pitching by 90 degrees turns the forward axis from +Z to straight down.
    EXPECT_NEAR(lights.directions()[0].y, -1.0f, 1e-5f);
    const glm::vec4 cone = lights.cones()[0];
    EXPECT_FLOAT_EQ(cone.x, 12.0f);
    // y holds the cosine of half the spot angle, 30 of the 60 degrees. A larger cosine is a
    // narrower angle, so z being above y puts the full light inside the rim.
    EXPECT_NEAR(cone.y, std::cos(glm::radians(30.0f)), 1e-5f);
    EXPECT_GT(cone.z, cone.y) << "full light only inside the rim";
    EXPECT_EQ(cone.w, 1.0f);
    // A point light is told apart by w = 0. Its y and z are compared with themselves, so just the
    // range and w are pinned here.
    EXPECT_EQ(lights.cones()[1], glm::vec4(7.0f, lights.cones()[1].y, lights.cones()[1].z, 0.0f));
}

/*
 * Builds the car templates and inspects their parts without running a frame. One test measures the
 * wheels against the radius that the spinner turns them by; the other sorts the glowing materials
 * by how far forward or back they reach, and counts transparent parts and draws. Both go through
 * the cars of a factory that the fixture builds anew for each test.
 */
#include "content/TrafficCarFactory.h"

#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>

#include "engine/Engine.h"
#include "engine/object/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "traffic/TrafficClass.h"
#include "traffic/WheelSpinner.h"

using namespace engine;

namespace {

class TrafficCarFactoryTest : public ::testing::Test {
protected:
    // The shutdown comes first so that the templates are built into a fresh engine. A failed
    // ASSERT in SetUp makes gtest skip the test body, so the tests can rely on four cars.
    void SetUp() override {
        Engine::Shutdown();
        factory.Build();
        ASSERT_EQ(factory.Cars().size(), 4u);
    }
    void TearDown() override { Engine::Shutdown(); }

    TrafficCarFactory factory;
};

TEST_F(TrafficCarFactoryTest, EveryCarRollsItsFourWheelsOnTheRoadByTheirOwnRadius) {
    for (const auto& car : factory.Cars()) {
        const GameObject& root = car->gameObject();
        SCOPED_TRACE(root.name);
        const auto* spinner = root.GetComponent<Traffic::WheelSpinner>();
        ASSERT_NE(spinner, nullptr);
        ASSERT_EQ(spinner->wheels.size(), 4u);
        for (const auto& wheel : spinner->wheels) {
            ASSERT_TRUE(wheel);
            // The wheel has to be a direct child, since the height check below reads its local
            // position as a height above the car's own origin.
            EXPECT_EQ(wheel->parent(), &root.transform());
            const auto* tyre = wheel->gameObject().GetComponent<MeshRenderer>();
            ASSERT_NE(tyre, nullptr);
            // Round about the axle (X), as tall as the spinner thinks, standing on the road.
            const glm::vec3 size = tyre->mesh->boundsMax() - tyre->mesh->boundsMin();
            // For a radius of 0.3, the mesh must be 0.6 high and 0.6 long, with the wheel's origin
            // 0.3 up.
            EXPECT_NEAR(size.y, 2.0f * spinner->radius, 0.01f);
            EXPECT_NEAR(size.z, 2.0f * spinner->radius, 0.01f);
            EXPECT_LT(size.x, size.y);
            EXPECT_NEAR(wheel->localPosition().y, spinner->radius, 0.01f);
        }
    }
}

// What glows (the renderer scales "_EmissionColor" by the night), by where it sits on the car.
struct Glow {
    // The extremes start the wrong way round, so the first glowing part replaces both. If nothing
    // glows they stay as they are and fail the nose and tail checks.
    float front = -1e9f, rear = 1e9f;
    glm::vec4 frontColor{0.0f}, rearColor{0.0f};
};

TEST_F(TrafficCarFactoryTest, LampsGlowWarmInFrontAndRedBehindAndTheGlassIsSeeThrough) {
    for (const auto& car : factory.Cars()) {
        const GameObject& root = car->gameObject();
        SCOPED_TRACE(root.name);
        const float nose = root.GetComponent<BoxCollider>()->size.z * 0.5f;
        Glow glow;
        int panes = 0;
        int calls = 0;
        for (const MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>()) {
            calls += renderer->mesh->subMeshCount();
            const Material& material = *renderer->materials.front();
            EXPECT_TRUE(material.snowFree) << material.name;
            if (material.IsTransparent()) {
                ++panes;
                EXPECT_GT(material.color().a, 0.3f) << "tinted";
            }
            // Parts without an emission colour take no part in the search for the lamps.
            if (!material.HasColor(Material::kEmissionColor)) {
                continue;
            }
            const float front = renderer->mesh->boundsMax().z;
            const float rear = renderer->mesh->boundsMin().z;
            const glm::vec4 color = material.GetColor(Material::kEmissionColor);
            if (front > glow.front) {
                glow.front = front;
                glow.frontColor = color;
            }
            if (rear < glow.rear) {
                glow.rear = rear;
                glow.rearColor = color;
            }
        }
        EXPECT_GE(panes, 1);
        // With a collider 4 long, nose is 2: some glow must reach past 1.9 in front and past -1.9
        // behind.
        EXPECT_GT(glow.front, nose - 0.1f);
        EXPECT_LT(glow.rear, -nose + 0.1f);
        EXPECT_GT(glow.frontColor.g, 0.8f) << "white headlamps";
        EXPECT_GT(glow.frontColor.b, 0.6f);
        EXPECT_GT(glow.rearColor.r, 0.8f) << "red tail lamps";
        EXPECT_LT(glow.rearColor.g, 0.2f);
        EXPECT_LT(glow.rearColor.b, 0.2f);
        // Forty cars on the streets: each a handful of draws.
        EXPECT_LE(calls, 10);
    }
}

}  // namespace

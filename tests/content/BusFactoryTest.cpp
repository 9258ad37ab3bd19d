#include "content/BusFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "camera/PlayerCamera.h"
#include "customization/CarCustomization.h"
#include "engine/Engine.h"
#include "engine/math/Rotation.h"
#include "engine/object/Objects.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "level/CarController.h"
#include "level/DirectionalArrow.h"
#include "level/PlayerVariables.h"

using namespace engine;

namespace {

// The road is this far below the bus's origin.
constexpr float kRoadBelowOrigin = 0.65f;

struct Hit {
    float distance;
    std::string name;
    bool opaque;
};

// Möller-Trumbore; the distance along `direction` (unit length), if the ray meets the triangle.
std::optional<float> RayTriangle(glm::vec3 origin, glm::vec3 direction, glm::vec3 a, glm::vec3 b,
                                 glm::vec3 c) {
    const glm::vec3 ab = b - a;
    const glm::vec3 ac = c - a;
    const glm::vec3 p = glm::cross(direction, ac);
    const float det = glm::dot(ab, p);
    if (std::abs(det) < 1e-9f) {
        return std::nullopt;
    }
    const glm::vec3 s = origin - a;
    const float u = glm::dot(s, p) / det;
    const glm::vec3 q = glm::cross(s, ab);
    const float v = glm::dot(direction, q) / det;
    if (u < 0.0f || v < 0.0f || u + v > 1.0f) {
        return std::nullopt;
    }
    const float t = glm::dot(ac, q) / det;
    return t > 0.0f ? std::optional<float>(t) : std::nullopt;
}

// Every triangle drawn that the ray meets within `reach`, with its renderer's name and whether
// its material hides what is behind it.
std::vector<Hit> RayHits(glm::vec3 origin, glm::vec3 direction, float reach) {
    std::vector<Hit> hits;
    direction = glm::normalize(direction);
    for (MeshRenderer* renderer : MeshRenderer::Enabled()) {
        if (renderer->mesh == nullptr || renderer->materials.empty()) {
            continue;
        }
        const Mesh& mesh = *renderer->mesh;
        const glm::mat4 model = renderer->transform().localToWorldMatrix();
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            const Mesh::SubMesh part = mesh.GetSubMesh(s);
            const size_t index = std::min(static_cast<size_t>(s), renderer->materials.size() - 1);
            const bool opaque = !renderer->materials[index]->IsTransparent();
            for (uint32_t i = part.indexStart; i + 2 < part.indexStart + part.indexCount; i += 3) {
                auto corner = [&](uint32_t k) {
                    return glm::vec3(model * glm::vec4(mesh.positions[mesh.indices[k]], 1.0f));
                };
                auto t = RayTriangle(origin, direction, corner(i), corner(i + 1), corner(i + 2));
                if (t && *t <= reach) {
                    hits.push_back({*t, renderer->gameObject().name, opaque});
                }
            }
        }
    }
    return hits;
}

std::optional<Hit> Nearest(const std::vector<Hit>& hits, bool opaqueOnly) {
    std::optional<Hit> best;
    for (const Hit& hit : hits) {
        if ((!opaqueOnly || hit.opaque) && (!best || hit.distance < best->distance)) {
            best = hit;
        }
    }
    return best;
}

// A live city bus, held still, and the game camera following one of its view points.
class BusViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Shutdown();
        factory.Build();
        bus = Instantiate(*factory.Buses().front()->CarPrefab());
        ASSERT_NE(bus, nullptr);
        auto* body = bus->GetComponent<Rigidbody>();
        body->useGravity = false;
        body->isKinematic = true;
        variables = bus->GetComponent<PlayerVariables>();
        GameObject* cameraObject = GameObject::Create("Camera");
        lens = cameraObject->AddComponent<Camera>();
        lens->SetPixelSize(1024, 768);  // the narrowest screen shape the game runs at
        camera = cameraObject->AddComponent<PlayerCamera>();
        camera->playerRigid = body;
    }
    void TearDown() override { Engine::Shutdown(); }

    void Follow(const PlayerVariables::CameraViewPoint& point) {
        camera->ChangeCameraViewPoint(point);
        for (int i = 0; i < 30; ++i) {
            Engine::Step(0.02f);
        }
    }

    glm::vec3 InBus(glm::vec3 world) const { return bus->transform().InverseTransformPoint(world); }

    bool InView(glm::vec3 world) const {
        const glm::vec3 p = lens->WorldToViewportPoint(world);
        return p.z > lens->nearClipPlane && p.x > 0.0f && p.x < 1.0f && p.y > 0.0f && p.y < 1.0f;
    }

    BusFactory factory;
    CarController* bus = nullptr;
    PlayerVariables* variables = nullptr;
    Camera* lens = nullptr;
    PlayerCamera* camera = nullptr;
};

TEST_F(BusViewsTest, TheCabViewSeesTheRoadAheadThroughTheWindscreen) {
    ASSERT_EQ(variables->TheCameraViewPoints().size(), 3u);
    const PlayerVariables::CameraViewPoint& cab = variables->TheCameraViewPoints()[2];
    // The arrow hangs from the view point as the level puts it, still pointing straight ahead.
    DirectionalArrow* arrow = variables->TheDirectionalArrow();
    arrow->transform().SetParent(cab.ToLookAtPoint.Get(), false);
    arrow->transform().SetLocalPosition(cab.ArrowOffset);
    Follow(cab);

    const glm::vec3 eye = camera->transform().position();
    const glm::vec3 seat = variables->PlaceForDriverToSit().placeToSit->position();
    EXPECT_NEAR(eye.y - seat.y, 1.2f, 0.2f) << "a seated driver's eye height";
    EXPECT_LT(glm::distance(glm::vec2(eye.x, eye.z), glm::vec2(seat.x, seat.z)), 0.4f);

    // A cone around the line of sight; positive pitch looks down.
    const glm::quat look = camera->transform().rotation();
    for (float pitch : {-5.0f, 0.0f, 5.0f}) {
        for (float yaw : {-15.0f, 0.0f, 15.0f}) {
            const glm::vec3 direction = Rotation::Forward(look * Rotation::Euler(pitch, yaw, 0.0f));
            const auto hits = RayHits(eye, direction, 12.0f);
            auto blocker = Nearest(hits, true);
            EXPECT_FALSE(blocker) << "pitch " << pitch << " yaw " << yaw << " meets "
                                  << blocker->name << " at " << blocker->distance;
            if (pitch == 0.0f && yaw == 0.0f) {
                auto first = Nearest(hits, false);
                ASSERT_TRUE(first);
                EXPECT_EQ(first->name, "Windscreen");
            }
        }
    }
}

TEST_F(BusViewsTest, TheDoorViewStandsBesideTheDoorAndSeesThePathIn) {
    const PlayerVariables::CameraViewPoint& point = variables->LookAtDoorViewPoint();
    EXPECT_FALSE(point.ShowArrow);
    Follow(point);

    const glm::vec3 eye = camera->transform().position();
    const glm::vec3 local = InBus(eye);
    EXPECT_GT(local.x, 1.25f) << "outside the bus, on the door's side";
    EXPECT_NEAR(local.y + kRoadBelowOrigin, 1.75f, 0.3f) << "head height above the road";

    ASSERT_FALSE(variables->PathToBus().empty());
    const glm::vec3 door = bus->transform().Find("Front Door")->position();
    const glm::vec3 pathStart = variables->PathToBus().front()->position();
    for (glm::vec3 target : {door, pathStart}) {
        EXPECT_TRUE(InView(target)) << InBus(target).x << " " << InBus(target).z;
        const glm::vec3 toTarget = target - eye;
        auto blocker = Nearest(RayHits(eye, toTarget, glm::length(toTarget) - 0.05f), true);
        EXPECT_FALSE(blocker) << "hidden by " << blocker->name;
    }
}

}  // namespace

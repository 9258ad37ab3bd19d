#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"

using engine::Camera;
using engine::GameObject;

class CameraTest : public EngineTest {
protected:
    Camera* MakeCamera(const char* name, const glm::vec3& position, const glm::vec3& euler) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(position);
        object->transform().SetEulerAngles(euler);
        auto* camera = object->AddComponent<Camera>();
        camera->SetPixelSize(640, 360);
        return camera;
    }
};

TEST_F(CameraTest, PointsProjectWhereTheyLieInTheView) {
    // Turned to look along +X, a little down, from above the origin.
    Camera* camera = MakeCamera("Eye", {0, 5, 0}, {10, 90, 0});
    const glm::vec3 forward = camera->transform().forward();
    const glm::vec3 right = camera->transform().right();
    const glm::vec3 up = camera->transform().up();
    const glm::vec3 ahead = camera->transform().position() + forward * 20.0f;

    const glm::vec3 centre = camera->WorldToViewportPoint(ahead);
    EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.z, 20.0f, 1e-3f);

    const glm::vec3 toRight = camera->WorldToViewportPoint(ahead + right * 3.0f);
    EXPECT_GT(toRight.x, 0.5f);
    EXPECT_LT(toRight.x, 1.0f);
    EXPECT_NEAR(toRight.y, 0.5f, 1e-4f);
    const glm::vec3 above = camera->WorldToViewportPoint(ahead + up * 3.0f);
    EXPECT_GT(above.y, 0.5f);
    EXPECT_LT(above.y, 1.0f);

    // The top edge of the view is half the field of view above forward.
    const float halfHeight = 20.0f * std::tan(glm::radians(camera->fieldOfView * 0.5f));
    EXPECT_NEAR(camera->WorldToViewportPoint(ahead + up * halfHeight).y, 1.0f, 1e-4f);
    EXPECT_NEAR(camera->WorldToViewportPoint(ahead + right * halfHeight * camera->aspect()).x, 1.0f,
                1e-4f);

    EXPECT_LT(camera->WorldToViewportPoint(camera->transform().position() - forward).z, 0.0f);
    const glm::vec3 screen = camera->WorldToScreenPoint(ahead);
    EXPECT_NEAR(screen.x, 320.0f, 1e-2f);
    EXPECT_NEAR(screen.y, 180.0f, 1e-2f);
}

TEST_F(CameraTest, ViewportToWorldPointInvertsWorldToViewportPoint) {
    Camera* camera = MakeCamera("Eye", {3, 2, -7}, {25, -40, 0});
    for (const glm::vec3 viewport : {glm::vec3(0.5f, 0.5f, 10.0f), glm::vec3(0.1f, 0.9f, 3.0f),
                                     glm::vec3(1.0f, 0.0f, 250.0f)}) {
        const glm::vec3 world = camera->ViewportToWorldPoint(viewport);
        const glm::vec3 back = camera->WorldToViewportPoint(world);
        EXPECT_NEAR(back.x, viewport.x, 1e-3f);
        EXPECT_NEAR(back.y, viewport.y, 1e-3f);
        EXPECT_NEAR(back.z, viewport.z, viewport.z * 1e-4f);
    }
}

TEST_F(CameraTest, ClipPlanesMapToTheDepthRange) {
    Camera* camera = MakeCamera("Eye", {0, 0, 0}, {0, 0, 0});
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 200.0f;
    const glm::mat4 projection = camera->projectionMatrix();
    const glm::vec4 nearPoint = projection * glm::vec4(0, 0, 0.5f, 1);
    const glm::vec4 farPoint = projection * glm::vec4(0, 0, 200.0f, 1);
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-4f);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-4f);
}

TEST_F(CameraTest, MainPrefersTheEnabledMainCameraTag) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera("First", {}, {});
    EXPECT_EQ(Camera::main(), first);
    Camera* tagged = MakeCamera("Tagged", {}, {});
    tagged->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    first->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

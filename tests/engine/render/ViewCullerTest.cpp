/*
 * Checks which boxes a culler keeps for a given camera and fog, and how it moves a box into world
 * space. The fixture builds one camera and fog setup; a test may then change the fog or turn the
 * camera, and calls Set afterwards so the culler picks the change up before Visible is asked. The
 * last two tests need no engine state: one asks a culler that was not set, the other compares
 * ToWorld with a box worked out corner by corner.
 */
#include "engine/render/ViewCuller.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

using engine::Bounds;
using engine::Camera;
using engine::GameObject;
using engine::RenderSettings;
using engine::ViewCuller;

namespace {

struct Case {
    const char* what;
    glm::vec3 center;
    glm::vec3 size;
    bool visible;
};

// The camera of the fixture: at the origin looking along +Z, 60 degrees high, 16:9, clipping at
// 0.3 and 100; fog ending at 50.
const Case kCases[] = {
    {"ahead", {0, 0, 20}, {1, 1, 1}, true},
    {"behind", {0, 0, -5}, {1, 1, 1}, false},
    {"around the eye", {0, 0, 0}, {2, 2, 2}, true},
    {"far to the right", {40, 0, 20}, {1, 1, 1}, false},
    {"just right of the edge", {22, 0, 20}, {1, 1, 1}, false},
    {"reaching in from the right", {22, 0, 20}, {10, 1, 1}, true},
    {"high above", {0, 30, 20}, {1, 1, 1}, false},
    {"past the fog's end", {0, 0, 60}, {1, 1, 1}, false},
    {"reaching back into the fog", {0, 0, 60}, {1, 1, 22}, true},
    {"past the far plane", {0, 0, 150}, {1, 1, 1}, false},
    {"a long wall across the view", {0, 0, 30}, {500, 5, 1}, true},
};

class ViewCullerTest : public EngineTest {
protected:
    // RenderSettings is global state, so it is reset before the fog values are set and again in
    // TearDown; otherwise the fog would leak into other tests.
    void SetUp() override {
        EngineTest::SetUp();
        RenderSettings::Reset();
        GameObject* object = GameObject::Create("Eye");
        camera = object->AddComponent<Camera>();
        camera->SetPixelSize(1600, 900);
        camera->fieldOfView = 60.0f;
        camera->farClipPlane = 100.0f;
        RenderSettings::fog = true;
        RenderSettings::fogStartDistance = 10.0f;
        RenderSettings::fogEndDistance = 50.0f;
    }
    void TearDown() override {
        RenderSettings::Reset();
        EngineTest::TearDown();
    }

    Camera* camera = nullptr;
};

}  // namespace

TEST_F(ViewCullerTest, KeepsWhatReachesIntoTheViewAndTheFogAndNothingElse) {
    ViewCuller culler;
    culler.Set(*camera);
    // Half the view's width at depth 20 is 20 * tan(30) * 16/9, about 20.5. A box of width 1 at x
    // = 22 starts at 21.5 and is out; one of width 10 starts at 17 and is in. The box 22 deep at z
    // = 60 starts at 49, just before the fog's end at 50. The long wall has all its corners
    // outside the view and still counts as visible.
    for (const Case& c : kCases) {
        EXPECT_EQ(culler.Visible(Bounds(c.center, c.size)), c.visible) << c.what;
    }
}

TEST_F(ViewCullerTest, WithoutFogOnlyTheFrustumCounts) {
    RenderSettings::fog = false;
    ViewCuller culler;
    culler.Set(*camera);
    // Depth 60 lies between the fog's end at 50 and the far plane at 100, so switching the fog off
    // is what makes this box visible.
    EXPECT_TRUE(culler.Visible(Bounds({0, 0, 60}, {1, 1, 1})));
    EXPECT_FALSE(culler.Visible(Bounds({0, 0, 150}, {1, 1, 1})));
}

TEST_F(ViewCullerTest, FollowsTheCameraAsItTurns) {
    // Turned to look along +X: what was ahead is now off to the left.
    camera->transform().SetEulerAngles({0, 90, 0});
    ViewCuller culler;
    culler.Set(*camera);
    EXPECT_FALSE(culler.Visible(Bounds({0, 0, 20}, {1, 1, 1})));
    EXPECT_TRUE(culler.Visible(Bounds({20, 0, 0}, {1, 1, 1})));
}

TEST(ViewCuller, SeesEverythingUntilSet) {
    EXPECT_TRUE(ViewCuller().Visible(Bounds({0, 0, -1e6f}, {1, 1, 1})));
}

TEST(ViewCuller, ToWorldHoldsEveryCornerOfTheMovedBox) {
    // The box is lopsided on purpose of the check: mirroring turns x from -1..3 into -3..1, so min
    // and max must be sorted again after the move.
    const Bounds local = Bounds::FromMinMax({-1, -2, 0}, {3, 1, 0.5f});
    const glm::mat4 poses[] = {
        glm::translate(glm::mat4(1.0f), {5, -3, 2}),
        glm::rotate(glm::scale(glm::mat4(1.0f), {2, 1, 0.5f}), 0.7f, glm::vec3(0.3f, 1, 0.2f)),
        glm::scale(glm::mat4(1.0f), {-1, 1, 1}),  // mirrored
    };
    for (const glm::mat4& pose : poses) {
        const Bounds world = ViewCuller::ToWorld(local, pose);
        glm::vec3 low(1e9f), high(-1e9f);
        // Each bit of k picks max or min on one axis: k = 5 is max x, min y, max z.
        for (int k = 0; k < 8; ++k) {
            const glm::vec3 corner((k & 1) ? local.max().x : local.min().x,
                                   (k & 2) ? local.max().y : local.min().y,
                                   (k & 4) ? local.max().z : local.min().z);
            const glm::vec3 moved(pose * glm::vec4(corner, 1.0f));
            low = glm::min(low, moved);
            high = glm::max(high, moved);
        }
        // The tightest box around the moved corners, not just one that holds them.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(world.min()[axis], low[axis], 1e-4f);
            EXPECT_NEAR(world.max()[axis], high[axis], 1e-4f);
        }
    }
}

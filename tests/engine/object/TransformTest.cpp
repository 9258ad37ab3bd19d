#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "EngineFixture.h"
#include "engine/math/Rotation.h"

using namespace engine;

namespace {

::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected,
                                float eps = 1e-4f) {
    if (glm::all(glm::epsilonEqual(actual, expected, eps))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

}  // namespace

TEST_F(EngineTest, WorldAndLocalPoseThroughAParent) {
    GameObject* bus = GameObject::Create("bus");
    GameObject* door = GameObject::Create("door");
    bus->transform().SetPosition({10, 0, 0});
    bus->transform().SetEulerAngles({0, 90, 0});  // facing +X
    bus->transform().SetLocalScale({2, 2, 2});
    door->transform().SetParent(&bus->transform(), false);
    door->transform().SetLocalPosition({0, 0, 1});  // one unit ahead of the bus, scaled by 2

    EXPECT_TRUE(Near(bus->transform().forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(bus->transform().right(), {0, 0, -1}));
    EXPECT_TRUE(Near(door->transform().position(), {12, 0, 0}));
    EXPECT_TRUE(Near(door->transform().eulerAngles(), {0, 90, 0}));
    EXPECT_TRUE(Near(bus->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1}));
    EXPECT_TRUE(Near(bus->transform().TransformDirection({0, 0, 1}), {1, 0, 0}));
    EXPECT_TRUE(Near(bus->transform().InverseTransformDirection({1, 0, 0}), {0, 0, 1}));

    door->transform().SetPosition({10, 0, 4});
    EXPECT_TRUE(Near(door->transform().localPosition(), {-2, 0, 0}));
}

TEST_F(EngineTest, ReparentingKeepsWorldPoseWhenAsked) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->transform().SetPosition({5, 0, 0});
    a->transform().SetEulerAngles({0, 180, 0});
    b->transform().SetPosition({1, 2, 3});
    b->transform().SetParent(&a->transform());
    EXPECT_TRUE(Near(b->transform().position(), {1, 2, 3}));
    EXPECT_TRUE(Near(b->transform().localPosition(), {4, 2, -3}));
    b->transform().SetParent(nullptr);
    EXPECT_TRUE(Near(b->transform().position(), {1, 2, 3}));
}

TEST_F(EngineTest, RotateAboutOwnAndWorldAxesAndLookAt) {
    GameObject* o = GameObject::Create("o");
    Transform& t = o->transform();
    t.SetEulerAngles({0, 90, 0});
    t.Rotate({1, 0, 0}, 90, Space::Self);  // pitch about its own right axis (world -Z)
    EXPECT_TRUE(Near(t.forward(), {0, -1, 0}));

    t.SetEulerAngles({0, 90, 0});
    t.Rotate({0, 0, 1}, 90, Space::World);  // roll the world: forward +X turns to +Y
    EXPECT_TRUE(Near(t.forward(), {0, 1, 0}));

    t.SetPosition({0, 0, 0});
    t.LookAt({-3, 0, 0});
    EXPECT_TRUE(Near(t.forward(), {-1, 0, 0}));
    EXPECT_TRUE(Near(t.up(), {0, 1, 0}));
    EXPECT_NEAR(t.eulerAngles().y, 270.0f, 1e-3f);

    t.Translate({0, 0, 2});  // along its own forward
    EXPECT_TRUE(Near(t.position(), {-2, 0, 0}));
    t.Translate({0, 0, 2}, Space::World);
    EXPECT_TRUE(Near(t.position(), {-2, 0, 2}));
}

TEST_F(EngineTest, SiblingOrderAndChildQueries) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->transform().SetParent(&root->transform());
    b->transform().SetParent(&root->transform());
    EXPECT_EQ(root->transform().GetChild(0), &a->transform());
    b->transform().SetSiblingIndex(0);
    EXPECT_EQ(root->transform().GetChild(0), &b->transform());
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
    EXPECT_EQ(root->transform().GetChild(5), nullptr);
    EXPECT_EQ(&a->transform().root(), &root->transform());
    EXPECT_TRUE(a->transform().IsChildOf(root->transform()));
    EXPECT_FALSE(root->transform().IsChildOf(a->transform()));
}

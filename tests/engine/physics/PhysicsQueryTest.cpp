#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace engine;

namespace {

constexpr int kWallLayer = 8;
constexpr int kPartLayer = 9;

GameObject* OnLayer(GameObject* object, int layer) {
    object->SetLayer(layer);
    return object;
}

}  // namespace

class PhysicsQueryTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Box("ground", {0, -0.5f, 0}, {40, 1, 40});
        OnLayer(Box("wall", {0, 1, 5}, {4, 4, 1}), kWallLayer);
        Box("zone", {0, 1, 3}, glm::vec3(2.0f), true);
        // A body whose front part is a child on its own layer.
        GameObject* bus = Box("bus", {5, 1, 10});
        AddBody(bus, true);
        GameObject* front = OnLayer(Box("front", {5, 1, 8}), kPartLayer);
        front->transform().SetParent(&bus->transform());
    }
};

TEST_F(PhysicsQueryTest, RaycastFindsTheNearestColliderOnTheMaskedLayers) {
    const int all = Physics::AllLayers;
    struct Case {
        const char* name;
        glm::vec3 origin, direction;
        float maxDistance;
        int mask;
        QueryTriggerInteraction triggers;
        const char* hit;  // nullptr: nothing
        float distance;
    };
    const Case cases[] = {
        {"triggers are skipped by default",
         {0, 1, 0},
         {0, 0, 1},
         100,
         all,
         QueryTriggerInteraction::Ignore,
         "wall",
         4.5f},
        {"triggers when asked",
         {0, 1, 0},
         {0, 0, 2},
         100,
         all,
         QueryTriggerInteraction::Collide,
         "zone",
         2.0f},
        {"layer left out of the mask",
         {0, 1, 0},
         {0, 0, 1},
         100,
         ~(1 << kWallLayer),
         QueryTriggerInteraction::Ignore,
         nullptr,
         0},
        {"mask leaves out the trigger's layer",
         {0, 1, 0},
         {0, 0, 1},
         100,
         1 << kWallLayer,
         QueryTriggerInteraction::Collide,
         "wall",
         4.5f},
        {"too short", {0, 1, 0}, {0, 0, 1}, 4.4f, all, QueryTriggerInteraction::Ignore, nullptr, 0},
        {"down onto the ground",
         {0, 1, 0},
         {0, -1, 0},
         100,
         all,
         QueryTriggerInteraction::Ignore,
         "ground",
         1.0f},
        {"part of a body",
         {5, 1, 0},
         {0, 0, 1},
         100,
         all,
         QueryTriggerInteraction::Ignore,
         "front",
         7.5f},
        {"past a part whose layer is masked",
         {5, 1, 0},
         {0, 0, 1},
         100,
         ~(1 << kPartLayer),
         QueryTriggerInteraction::Ignore,
         "bus",
         9.5f},
        {"no direction",
         {0, 1, 0},
         {0, 0, 0},
         100,
         all,
         QueryTriggerInteraction::Ignore,
         nullptr,
         0},
    };
    for (int pass = 0; pass < 2; ++pass) {  // before and after the first physics step
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (pass == 0 ? " (no step yet)" : ""));
            RaycastHit hit;
            bool found =
                Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, hit, c.triggers);
            ASSERT_EQ(found, c.hit != nullptr);
            if (!found) {
                continue;
            }
            EXPECT_EQ(hit.collider->gameObject().name, c.hit);
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
            glm::vec3 along = glm::normalize(c.direction);
            EXPECT_NEAR(glm::length(hit.point - (c.origin + along * c.distance)), 0.0f, 1e-3f);
            EXPECT_NEAR(glm::dot(hit.normal, along), -1.0f, 1e-3f);
        }
        Steps(1);
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 1, 0}, {0, 0, 1}, 100, Physics::AllLayers, hit));
    EXPECT_EQ(hit.rigidbody(), GameObject::Find("bus")->GetComponent<Rigidbody>());
}

TEST_F(PhysicsQueryTest, MovedCollidersAreSeenAfterSyncTransforms) {
    GameObject* wall = GameObject::Find("wall");
    wall->transform().SetPosition({0, 1, 8});
    Physics::SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 100, Physics::AllLayers, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    wall->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}));
}

TEST_F(PhysicsQueryTest, OverlapSphereListsEachColliderOnce) {
    auto names = [](const std::vector<Collider*>& colliders) {
        std::vector<std::string> out;
        for (Collider* c : colliders) {
            out.push_back(c->gameObject().name);
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1.5f, 3.5f}, 1.2f)), (Names{"wall"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1.5f, 3.5f}, 1.2f, Physics::AllLayers,
                                           QueryTriggerInteraction::Collide)),
              (Names{"wall", "zone"}));
    EXPECT_EQ(names(Physics::OverlapSphere({5, 1.5f, 9}, 0.9f)), (Names{"bus", "front"}));
    EXPECT_EQ(names(Physics::OverlapSphere({5, 1.5f, 9}, 0.9f, ~(1 << kPartLayer))),
              (Names{"bus"}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 10, 0}, 1.0f).empty());
}

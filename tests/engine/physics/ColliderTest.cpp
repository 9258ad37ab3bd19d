#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"

using namespace engine;

namespace {

void ExpectVec(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

}  // namespace

// bounds() is the world box around the shape: offset, scaled and turned with its object.
TEST_F(PhysicsTest, BoundsFollowCenterScaleAndRotation) {
    GameObject* object = GameObject::Create("thing");
    object->transform().SetPosition({10, 0, 0});
    object->transform().SetLocalScale({2, 2, 2});
    object->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));

    auto* box = object->AddComponent<BoxCollider>();
    box->size = {4, 1, 1};
    box->center = {0, 0, 1};  // local +Z turns to world +X
    ExpectVec(box->bounds().center, {12, 0, 0});
    ExpectVec(box->bounds().size(), {2, 2, 8});

    auto* sphere = object->AddComponent<SphereCollider>();
    object->transform().SetLocalScale({1, 3, 1});  // a sphere takes the largest axis
    ExpectVec(sphere->bounds().size(), {3, 3, 3});

    auto* capsule = object->AddComponent<CapsuleCollider>();
    object->transform().SetLocalScale({1, 1, 1});
    capsule->direction = CapsuleCollider::Direction::Z;  // along world X after the turn
    capsule->radius = 0.5f;
    capsule->height = 3.0f;
    ExpectVec(capsule->bounds().size(), {3, 1, 1});

    auto* mesh = object->AddComponent<MeshCollider>();
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 2}};
    ExpectVec(mesh->bounds().center, {11, 0, -0.5f});
    ExpectVec(mesh->bounds().size(), {2, 0, 1});
}

// The nearest enabled body above a collider owns it.
TEST_F(PhysicsTest, AttachedRigidbodyIsTheNearestEnabledBodyAbove) {
    GameObject* bus = GameObject::Create("bus");
    Rigidbody* busBody = AddBody(bus);
    GameObject* door = GameObject::Create("door");
    door->transform().SetParent(&bus->transform());
    GameObject* handle = GameObject::Create("handle");
    handle->transform().SetParent(&door->transform());
    auto* box = handle->AddComponent<BoxCollider>();
    EXPECT_EQ(box->attachedRigidbody(), busBody);
    Rigidbody* doorBody = AddBody(door, true);
    EXPECT_EQ(box->attachedRigidbody(), doorBody);
    doorBody->SetEnabled(false);
    EXPECT_EQ(box->attachedRigidbody(), busBody);
    bus->SetActive(false);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
}

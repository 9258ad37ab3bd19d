#include "engine/physics/bullet/FilteredVehicleRaycaster.h"

#include <gtest/gtest.h>

#include "../PhysicsFixture.h"
#include "engine/physics/bullet/PhysicsScene.h"

using namespace engine;

// Wheel rays stand on the road, never on a trigger volume above it nor on the chassis.
TEST_F(PhysicsTest, VehicleRaycasterSkipsTriggersChassisAndMaskedLayers) {
    Box("road", {0, -0.5f, 0}, {20, 1, 20});
    Box("stop zone", {0, 0.5f, 0}, {4, 1, 4}, true);
    GameObject* kerb = Box("kerb", {3, 0.25f, 0}, {1, 0.5f, 1});
    kerb->SetLayer(5);
    GameObject* bus = Box("bus", {0, 2, 0}, {2, 1, 4});
    AddBody(bus);
    Physics::SyncTransforms();

    bullet::PhysicsScene& scene = PhysicsWorld::Instance().scene();
    const btCollisionObject* chassis = nullptr;
    for (int i = 0; i < scene.world().getNumCollisionObjects(); ++i) {
        const btCollisionObject* o = scene.world().getCollisionObjectArray()[i];
        if (bullet::PhysicsScene::ColliderOf(o, 0) == bus->GetComponent<BoxCollider>()) {
            chassis = o;
        }
    }
    ASSERT_NE(chassis, nullptr);

    bullet::FilteredVehicleRaycaster wheels(scene.world(), chassis, ~(1 << 5));
    btVehicleRaycaster::btVehicleRaycasterResult result;
    // From inside the chassis down through the stop zone.
    void* ground = wheels.castRay(btVector3(0, 2, 0), btVector3(0, -1, 0), result);
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(bullet::PhysicsScene::ColliderOf(static_cast<btCollisionObject*>(ground), 0)
                  ->gameObject()
                  .name,
              "road");
    EXPECT_NEAR(result.m_hitPointInWorld.y(), 0.0f, 1e-3f);
    EXPECT_NEAR(result.m_hitNormalInWorld.y(), 1.0f, 1e-3f);
    EXPECT_NEAR(result.m_distFraction, 2.0f / 3.0f, 1e-3f);

    // The kerb's layer is masked out: the wheel goes through it to the road.
    ground = wheels.castRay(btVector3(3, 2, 0), btVector3(3, -1, 0), result);
    ASSERT_NE(ground, nullptr);
    EXPECT_NEAR(result.m_hitPointInWorld.y(), 0.0f, 1e-3f);
    wheels.SetLayerMask(Physics::AllLayers);
    ground = wheels.castRay(btVector3(3, 2, 0), btVector3(3, -1, 0), result);
    EXPECT_NEAR(result.m_hitPointInWorld.y(), 0.5f, 1e-3f);
}

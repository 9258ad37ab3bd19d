#include "engine/physics/RaycastVehicle.h"

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/math/Rotation.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kMass = 1200.0f;

}  // namespace

// A 1.2 t car: a box chassis, four wheels (front ones steer) whose springs hold the origin
// 0.55 m above the ground when unloaded, on a 100 m road slab.
class RaycastVehicleTest : public PhysicsTest {
protected:
    static void Seconds(float seconds) {
        int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            Frame(kFrame);
        }
    }

    static GameObject* Road(float pitch = 0.0f) {
        GameObject* road = Box("road", {0, 0, 0}, {100, 1, 100});
        road->GetComponent<BoxCollider>()->center = glm::vec3(0, -0.5f, 0);
        road->transform().SetEulerAngles(glm::vec3(pitch, 0, 0));
        return road;
    }

    static RaycastVehicle* Car(const glm::vec3& position = {0, 0.55f, 0},
                               const glm::quat& rotation = glm::quat(1, 0, 0, 0)) {
        GameObject* car = Box("car", position, {1.8f, 1.0f, 4.0f});
        car->transform().SetRotation(rotation);
        car->GetComponent<BoxCollider>()->center = glm::vec3(0, 0.6f, 0);
        Rigidbody* body = AddBody(car);
        body->mass = kMass;
        auto* vehicle = car->AddComponent<RaycastVehicle>();
        for (float z : {1.3f, -1.3f}) {
            for (float x : {-0.8f, 0.8f}) {
                RaycastVehicle::Wheel wheel;
                wheel.connectionPoint = glm::vec3(x, 0.15f, z);
                wheel.radius = 0.35f;
                wheel.suspensionRestLength = 0.35f;
                wheel.steerable = z > 0;
                vehicle->wheels.push_back(wheel);
            }
        }
        return vehicle;
    }

    static void SetAll(RaycastVehicle& vehicle, float motor, float brake, float steer = 0.0f) {
        for (RaycastVehicle::Wheel& wheel : vehicle.wheels) {
            wheel.motorTorque = motor;
            wheel.brakeTorque = brake;
            wheel.steerAngle = steer;
        }
    }
    static Rigidbody& Body(RaycastVehicle& vehicle) { return *vehicle.GetComponent<Rigidbody>(); }
    static glm::vec3 Position(RaycastVehicle& vehicle) { return vehicle.transform().position(); }
};

TEST_F(RaycastVehicleTest, StandsOnItsSpringsAndReportsTheGround) {
    GameObject* road = Road();
    RaycastVehicle* car = Car();
    Seconds(2.0f);
    float load = 0.0f;
    for (size_t i = 0; i < car->wheelCount(); ++i) {
        RaycastVehicle::WheelHit hit;
        ASSERT_TRUE(car->GetGroundHit(i, hit)) << i;
        EXPECT_EQ(hit.collider, road->GetComponent<BoxCollider>());
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
        EXPECT_NEAR(hit.point.y, 0.0f, 0.01f);
        EXPECT_LT(hit.suspensionLength, 0.35f);  // loaded
        load += hit.force;
    }
    EXPECT_NEAR(load, kMass * 9.81f, kMass * 0.05f);
    // At rest means at rest: the springs' push does not show up as speed.
    EXPECT_LT(glm::length(Body(*car).velocity()), 0.01f);
    EXPECT_GT(Position(*car).y, 0.3f);
    EXPECT_LT(Position(*car).y, 0.55f);
    EXPECT_FALSE(car->IsGrounded(7));
}

TEST_F(RaycastVehicleTest, MotorDrivesSteeringTurnsBrakesStop) {
    Road();
    RaycastVehicle* car = Car();
    Seconds(0.5f);
    SetAll(*car, 400.0f, 0.0f);
    Seconds(3.0f);
    EXPECT_GT(Body(*car).velocity().z, 2.0f);
    EXPECT_GT(car->rpm(0), 10.0f);

    // Only the steerable wheels take the angle; positive turns right (towards +X).
    SetAll(*car, 400.0f, 0.0f, 20.0f);
    Seconds(2.0f);
    glm::vec3 forward = car->transform().forward();
    EXPECT_GT(std::atan2(forward.x, forward.z), glm::radians(20.0f));

    SetAll(*car, 0.0f, 3000.0f);
    Seconds(3.0f);
    EXPECT_LT(glm::length(Body(*car).velocity()), 0.05f);
}

TEST_F(RaycastVehicleTest, PinnedVehicleDoesNotCreepDownASlope) {
    struct Case {
        const char* name;
        float holdBrakeTorque;
        bool pinned;
    };
    glm::quat tilt = Rotation::Euler(glm::vec3(-8.0f, 0.0f, 0.0f));
    for (const Case& test : {Case{"pinned", 20000.0f, true}, Case{"brakes only", 1e9f, false}}) {
        SCOPED_TRACE(test.name);
        engine::Engine::Shutdown();
        Road(-8.0f);
        RaycastVehicle* car = Car(tilt * glm::vec3(0, 0.45f, 0), tilt);
        car->holdBrakeTorque = test.holdBrakeTorque;
        SetAll(*car, 0.0f, 50000.0f);
        Seconds(1.0f);
        glm::vec3 start = Position(*car);
        glm::quat facing = car->transform().rotation();
        Seconds(10.0f);
        float drift = glm::length(Position(*car) - start);
        EXPECT_EQ(car->isHolding(), test.pinned);
        if (test.pinned) {
            EXPECT_LT(drift, 0.02f);
            EXPECT_GT(std::abs(glm::dot(facing, car->transform().rotation())), 0.99999f);
        } else {
            EXPECT_GT(drift, 0.05f);  // what the pin is for
        }
    }
}

TEST_F(RaycastVehicleTest, WheelRaysSkipTriggersAndMaskedLayers) {
    GameObject* road = Road();
    Box("zone", {0, 0.3f, 0}, {10, 0.6f, 10}, true);
    RaycastVehicle* car = Car();
    Seconds(1.0f);
    RaycastVehicle::WheelHit hit;
    ASSERT_TRUE(car->GetGroundHit(0, hit));
    EXPECT_EQ(hit.collider, road->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.point.y, 0.0f, 0.01f);

    road->SetLayer(3);
    car->layerMask = ~(1 << 3);
    Seconds(0.1f);
    EXPECT_FALSE(car->IsGrounded(0));
}

TEST_F(RaycastVehicleTest, LeavesTheWorldWhenDisabledOrItsBodyGoes) {
    Road();
    RaycastVehicle* car = Car();
    Seconds(1.0f);
    float riding = Position(*car).y;

    car->SetEnabled(false);
    EXPECT_FALSE(car->IsGrounded(0));
    Seconds(1.0f);
    EXPECT_NEAR(Position(*car).y, -0.1f, 0.02f);  // the chassis box rests on the road

    car->SetEnabled(true);
    Seconds(2.0f);
    EXPECT_NEAR(Position(*car).y, riding, 0.02f);

    // Without its body the vehicle waits; with a new one it rides again.
    Body(*car).SetEnabled(false);
    Seconds(0.2f);
    EXPECT_FALSE(car->IsGrounded(0));
    Body(*car).SetEnabled(true);
    Seconds(2.0f);
    EXPECT_TRUE(car->IsGrounded(0));
    EXPECT_NEAR(Position(*car).y, riding, 0.02f);

    Destroy(car->GetComponent<Rigidbody>());
    Seconds(0.2f);
    EXPECT_FALSE(car->IsGrounded(0));
    Destroy(&car->gameObject());
    Seconds(0.2f);
}

TEST_F(RaycastVehicleTest, CloneRidesOnItsOwnVehicle) {
    Road();
    RaycastVehicle* original = Car();
    RaycastVehicle* clone =
        Instantiate(original->gameObject(), glm::vec3(5, 0.55f, 0), glm::quat(1, 0, 0, 0))
            ->GetComponent<RaycastVehicle>();
    Seconds(1.0f);
    ASSERT_TRUE(clone->IsGrounded(0));
    SetAll(*clone, 400.0f, 0.0f);
    Seconds(2.0f);
    EXPECT_GT(Body(*clone).velocity().z, 1.0f);
    EXPECT_LT(glm::length(Body(*original).velocity()), 0.01f);

    Destroy(&original->gameObject());
    Seconds(1.0f);
    EXPECT_TRUE(clone->IsGrounded(0));
    EXPECT_GT(Body(*clone).velocity().z, 1.0f);
}

TEST_F(RaycastVehicleTest, VisualWheelFollowsSpinsAndSteers) {
    Road();
    RaycastVehicle* car = Car();
    GameObject* wheel = GameObject::Create("wheel");
    wheel->transform().SetParent(&car->transform(), false);
    car->wheels[0].visual = &wheel->transform();
    Seconds(1.0f);
    glm::vec3 centre = wheel->transform().position();
    EXPECT_NEAR(centre.y, 0.35f, 0.02f);
    EXPECT_NEAR(centre.x, -0.8f, 0.01f);

    SetAll(*car, 200.0f, 0.0f, 30.0f);
    Frame(kFrame);
    Frame(kFrame);
    glm::vec3 axle = wheel->transform().rotation() * glm::vec3(1, 0, 0);
    glm::vec3 chassisRight = car->transform().right();
    EXPECT_NEAR(glm::degrees(std::acos(glm::clamp(glm::dot(axle, chassisRight), -1.0f, 1.0f))),
                30.0f, 1.0f);
    glm::quat before = wheel->transform().localRotation();
    Seconds(0.5f);
    EXPECT_LT(std::abs(glm::dot(before, wheel->transform().localRotation())), 0.9999f);
}

#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include <glm/glm.hpp>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastVehicle.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/SpringDial.h"
#include "level/CarController.h"

// A bus on a wide static ground box: a 12 t box chassis whose centre of mass sits low, four
// wheels (front ones steer) and the five hold controls.
class CarControllerTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::Engine::Shutdown();
        engine::Input::Reset();
    }
    void TearDown() override {
        engine::Engine::Shutdown();
        engine::Input::Reset();
    }

    static void Seconds(float seconds) {
        int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            engine::Engine::Step(kFrame);
        }
    }

    // Road slabs of 100 m (Bullet's rays lose precision far from a box's centre), x in
    // [-200, 200] and z in [-200, 1000], tilted about X by `pitch` degrees.
    static engine::GameObject* Ground(const glm::vec3& position = glm::vec3(0.0f),
                                      float pitch = 0.0f) {
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->transform().SetPosition(position);
        ground->transform().SetEulerAngles(glm::vec3(pitch, 0.0f, 0.0f));
        for (int x = -2; x < 2; ++x) {
            for (int z = -2; z < 10; ++z) {
                engine::GameObject* slab = engine::GameObject::Create("Slab");
                slab->transform().SetParent(&ground->transform(), false);
                slab->transform().SetLocalPosition(
                    glm::vec3(x * 100.0f + 50.0f, -0.5f, z * 100.0f + 50.0f));
                slab->AddComponent<engine::BoxCollider>()->size = glm::vec3(100.0f, 1.0f, 100.0f);
            }
        }
        return ground;
    }

    // Holds these keys (and only these) from the next frame on.
    static void Keys(std::initializer_list<engine::Key> keys) {
        engine::InputFrame frame;
        for (engine::Key key : keys) {
            frame.PressKey(key);
        }
        engine::Input::Publish(frame);
    }

    static engine::HoldButton* Control(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::HoldButton>();
    }

    // The bus with its origin (centre of mass) `height` above the point it stands on.
    static CarController* Bus(const glm::vec3& position = glm::vec3(0.0f, 0.65f, 0.0f),
                              float yaw = 0.0f) {
        engine::GameObject* bus = engine::GameObject::Create("Bus");
        bus->transform().SetPosition(position);
        bus->transform().SetEulerAngles(glm::vec3(0.0f, yaw, 0.0f));
        auto* body = bus->AddComponent<engine::Rigidbody>();
        body->angularDrag = 0.5f;
        auto* box = bus->AddComponent<engine::BoxCollider>();
        box->size = glm::vec3(2.5f, 2.8f, 12.0f);
        box->center = glm::vec3(0.0f, 1.6f, 0.0f);  // body above the wheels, weight down low
        auto* vehicle = bus->AddComponent<engine::RaycastVehicle>();
        for (float z : {4.2f, -3.6f}) {
            for (float x : {-1.05f, 1.05f}) {
                engine::RaycastVehicle::Wheel wheel;
                wheel.connectionPoint = glm::vec3(x, 0.3f, z);
                wheel.radius = 0.5f;
                wheel.suspensionRestLength = 0.45f;
                wheel.steerable = z > 0.0f;
                vehicle->wheels.push_back(wheel);
            }
        }
        auto* car = bus->AddComponent<CarController>();
        car->gasPedalUI = Control("Gas");
        car->brakePedalUI = Control("Brake");
        car->leftArrowUI = Control("Left");
        car->rightArrowUI = Control("Right");
        car->handbrakeUI = Control("Handbrake");
        car->Initialize();
        return car;
    }

    static engine::RaycastVehicle& Vehicle(CarController& car) {
        return *car.GetComponent<engine::RaycastVehicle>();
    }
    static glm::vec3 Position(CarController& car) { return car.transform().position(); }
    static float Heading(CarController& car) { return car.transform().eulerAngles().y; }
    static float UpDot(CarController& car) { return car.transform().up().y; }
};

#pragma once

#include <gtest/gtest.h>

#include <vector>

#include <glm/glm.hpp>

#include "engine/Engine.h"
#include "engine/math/Rotation.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "traffic/BaseParkingGate.h"

// Notes which gates came to rest open.
class GateOpenings {
public:
    GateOpenings() = default;
    GateOpenings(const GateOpenings&) = delete;
    GateOpenings& operator=(const GateOpenings&) = delete;

    void Follow(Traffic::BaseParkingGate& gate) {
        gate.GatesOpenedEvent.AddListener([this, g = &gate] { gates.push_back(g); });
    }

    std::vector<Traffic::BaseParkingGate*> gates;
};

// A gate of class G whose boom lifts from a yawed closed pose by 85 degrees of roll, over the
// default swing time of 1.5 seconds. Not started: a test sets fields first, then calls Begin().
template <class G>
class GateTest : public ::testing::Test {
protected:
    static constexpr glm::vec3 kClosed{0.0f, 90.0f, 0.0f};
    static constexpr glm::vec3 kOpened{0.0f, 90.0f, 85.0f};

    void SetUp() override {
        engine::Engine::Shutdown();
        engine::GameObject* gateObject = engine::GameObject::Create("Gate");
        gateObject->SetActive(false);  // authored fields first, as a scene builder does
        gate = gateObject->template AddComponent<G>();
        boom = &engine::GameObject::Create("Boom")->transform();
        boom->SetParent(&gateObject->transform(), false);
        gate->parkingGate = boom;
        gate->closedRotation = kClosed;
        gate->openedRotation = kOpened;
        openings.Follow(*gate);
    }
    void TearDown() override { engine::Engine::Shutdown(); }

    // Wakes the gate and runs its start, with no time passing.
    void Begin() {
        gate->gameObject().SetActive(true);
        engine::Engine::Step(0.0f);
    }
    static void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) {
            engine::Engine::Step(dt);
        }
    }

    // The boom's pose as the fraction of the way from closed to opened.
    static glm::vec3 PoseAt(float openFraction) {
        return kClosed + (kOpened - kClosed) * openFraction;
    }
    // Degrees between the boom and the pose `openFraction` of the way open.
    float OffBy(float openFraction) const {
        return engine::Rotation::Angle(boom->localRotation(),
                                       engine::Rotation::Euler(PoseAt(openFraction)));
    }

    G* gate = nullptr;
    engine::Transform* boom = nullptr;
    GateOpenings openings;
};

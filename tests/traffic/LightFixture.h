#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventDelegate.h"
#include "core/EventSystem.h"
#include "core/events/ThroughRedLightEvent.h"
#include "engine/Engine.h"
#include "engine/object/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/render/MeshRenderer.h"
#include "traffic/RoadTrafficLight.h"
#include "traffic/TrafficLightGroup.h"
#include "traffic/TrafficLightHandler.h"

// Counts the red lights the bus runs, as the level handler would hear of them.
class RedLightCounter {
public:
    RedLightCounter() {
        Quorvane::Events::EventSystem::Instance().AddListener(
            Quorvane::Events::EventDelegate(this, &RedLightCounter::Count));
    }
    ~RedLightCounter() { Quorvane::Events::EventSystem::Instance().RemoveListeners(this); }
    RedLightCounter(const RedLightCounter&) = delete;
    RedLightCounter& operator=(const RedLightCounter&) = delete;

    int count = 0;

private:
    void Count(ThroughRedLightEvent&) { ++count; }
};

// Street lights with real trigger volumes, and bodies driven through them one fixed step a frame.
// Lights face along the x axis: their volume is a 4 x 2 x 4 box on their own position, and the
// far side of the junction is their local negative x.
class LightTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;  // one fixed step per frame

    void SetUp() override {
        engine::Engine::Shutdown();
        engine::Random::Seed(7);
    }
    void TearDown() override { engine::Engine::Shutdown(); }

    static void Frame() { engine::Engine::Step(kStep); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }

    static Traffic::RoadTrafficLight* Light(const std::string& name, const glm::vec3& position) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform().SetPosition(position);
        auto* volume = object->AddComponent<engine::BoxCollider>();
        volume->size = glm::vec3(4.0f, 2.0f, 4.0f);
        volume->isTrigger = true;
        auto* light = object->AddComponent<Traffic::RoadTrafficLight>();
        for (auto* lamps : {&light->greenLights, &light->redLights}) {
            engine::GameObject* lamp = engine::GameObject::Create(name + " lamp");
            lamp->transform().SetParent(&object->transform(), false);
            lamps->emplace_back(lamp->AddComponent<engine::MeshRenderer>());
        }
        light->SwitchLights();
        return light;
    }

    // A kinematic 1 m box, tagged "Player" when it is the bus.
    static engine::GameObject* Mover(const std::string& name, const std::string& tag,
                                     const glm::vec3& position) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->tag = tag;
        object->transform().SetPosition(position);
        object->AddComponent<engine::BoxCollider>();
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        return object;
    }

    // Moves `object` in a straight line to `to`, 0.1 m a frame, then one more frame so the
    // physics sees the last position.
    static void Drive(engine::GameObject* object, const glm::vec3& to) {
        const glm::vec3 from = object->transform().position();
        const int steps = static_cast<int>(glm::length(to - from) / 0.1f + 0.5f);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            object->transform().SetPosition(from + (to - from) * t);
            Frame();
        }
        Frame();
    }

    static Traffic::TrafficLightGroup* Group(const std::string& name,
                                             std::vector<Traffic::TrafficLight*> lights) {
        auto* group = engine::GameObject::Create(name)->AddComponent<Traffic::TrafficLightGroup>();
        for (Traffic::TrafficLight* light : lights) {
            group->theTrafficLightsOfThisGroup.emplace_back(light);
        }
        return group;
    }

    static void Conflict(Traffic::TrafficLightGroup* a, Traffic::TrafficLightGroup* b) {
        a->cancelsOutTheseTrafficGroups.emplace_back(b);
        b->cancelsOutTheseTrafficGroups.emplace_back(a);
    }

    // The handler wakes once its groups are authored, as a scene builder would leave it.
    static Traffic::TrafficLightHandler* Handler(std::vector<Traffic::TrafficLightGroup*> groups,
                                                 float interval = 3.0f) {
        engine::GameObject* object = engine::GameObject::Create("Traffic Lights");
        object->SetActive(false);
        auto* handler = object->AddComponent<Traffic::TrafficLightHandler>();
        for (Traffic::TrafficLightGroup* group : groups) {
            handler->allTrafficGroups.emplace_back(group);
        }
        handler->timeTillTrafficLightsAreSwitched = interval;
        object->SetActive(true);
        return handler;
    }

    static bool Lit(const Traffic::RoadTrafficLight& light, bool green) {
        const auto& lamps = green ? light.greenLights : light.redLights;
        return lamps.front()->enabled();
    }
};

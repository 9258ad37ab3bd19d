#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

// Writes every physics message its object receives to the journal as
// "<object>.<Message>(<other collider's object>)".
class ContactLog : public engine::ComponentBase<ContactLog> {
public:
    void OnTriggerEnter(engine::Collider& other) override { Note("Enter", other); }
    void OnTriggerExit(engine::Collider& other) override { Note("Exit", other); }
    void OnCollisionEnter(engine::Collision& collision) override {
        Note("Collide", *collision.collider);
        last = collision;
    }
    engine::Collision last;

private:
    void Note(const char* what, engine::Collider& other) {
        EngineTest::journal.push_back(gameObject().name + "." + what + "(" +
                                      other.gameObject().name + ")");
    }
};

class PhysicsTest : public EngineTest {
protected:
    static constexpr float kStep = 0.02f;  // one fixed step per frame

    static void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            Frame(kStep);
        }
    }

    // An object with a box collider and a message log.
    static engine::GameObject* Box(const std::string& name, const glm::vec3& position,
                                   const glm::vec3& size = glm::vec3(1.0f), bool trigger = false) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform().SetPosition(position);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        object->AddComponent<ContactLog>();
        return object;
    }

    // The journal in groups of messages whose order inside a group does not matter (the two
    // sides of one pair), the groups in order.
    static void ExpectPhases(const std::vector<std::vector<std::string>>& phases) {
        std::vector<std::string> actual = journal;
        std::vector<std::string> expected;
        size_t at = 0;
        for (auto phase : phases) {
            size_t end = std::min(at + phase.size(), actual.size());
            std::sort(actual.begin() + static_cast<long>(at),
                      actual.begin() + static_cast<long>(end));
            std::sort(phase.begin(), phase.end());
            expected.insert(expected.end(), phase.begin(), phase.end());
            at = end;
        }
        EXPECT_EQ(actual, expected);
    }

    static engine::Rigidbody* AddBody(engine::GameObject* object, bool kinematic = false,
                                      bool gravity = true) {
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->isKinematic = kinematic;
        body->useGravity = gravity;
        return body;
    }
};

#include <gtest/gtest.h>

#include <functional>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"

using namespace engine;
using Journal = std::vector<std::string>;

// Every way of moving through a static trigger: each side hears of the pair once on the way in
// and once on the way out.
TEST_F(PhysicsTest, MoverThroughStaticTriggerEntersOnceAndExitsOnce) {
    struct Case {
        const char* name;
        std::function<void(GameObject&, float x)> place;  // called before each step
        bool kinematic;
    };
    const Case cases[] = {
        {"dynamic body with a velocity", nullptr, false},
        {"kinematic body moved by its transform",
         [](GameObject& o, float x) {
             o.transform().SetPosition({x, 0, 0});
         },
         true},
        {"kinematic body moved by MovePosition",
         [](GameObject& o, float x) {
             o.GetComponent<Rigidbody>()->MovePosition({x, 0, 0});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Shutdown();
        journal.clear();
        Box("zone", {0, 0, 0}, glm::vec3(2.0f), true);
        GameObject* car = Box("car", {-4, 0, 0});
        Rigidbody* body = AddBody(car, c.kinematic, false);
        if (!c.place) {
            body->SetVelocity({5, 0, 0});  // 0.1 m per step
        }
        for (int i = 0; i <= 80; ++i) {
            if (c.place) {
                c.place(*car, -4.0f + 0.1f * static_cast<float>(i));
            }
            Frame(kStep);
        }
        EXPECT_GT(car->transform().position().x, 3.0f);
        ExpectPhases(
            {{"zone.Enter(car)", "car.Enter(zone)"}, {"zone.Exit(car)", "car.Exit(zone)"}});
    }
}

// Ending an overlap by switching one side off sends the exit at once.
TEST_F(PhysicsTest, SwitchingOffAnOverlappingColliderSendsExit) {
    struct Case {
        const char* name;
        std::function<void(GameObject& car)> end;
        Journal expected;  // after the end of the frame
    };
    const Case cases[] = {
        {"collider disabled",
         [](GameObject& car) { car.GetComponent<BoxCollider>()->SetEnabled(false); },
         {"zone.Exit(car)", "car.Exit(zone)"}},
        {"object deactivated",
         [](GameObject& car) { car.SetActive(false); },
         {"zone.Exit(car)", "car.Exit(zone)"}},
        {"body disabled, collider kept",
         [](GameObject& car) { car.GetComponent<Rigidbody>()->SetEnabled(false); },
         {}},  // the car's box is now static but still inside: the next step ends the pair
        {"object destroyed now",
         [](GameObject& car) { DestroyImmediate(&car); },
         {"zone.Exit(car)"}},
        {"object destroyed at end of frame",
         [](GameObject& car) { Destroy(&car); },
         {"zone.Exit(car)"}},
        {"collider component destroyed",
         [](GameObject& car) { DestroyImmediate(car.GetComponent<BoxCollider>()); },
         {"zone.Exit(car)", "car.Exit(zone)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Shutdown();
        journal.clear();
        GameObject* zone = Box("zone", {0, 0, 0}, glm::vec3(2.0f), true);
        GameObject* car = Box("car", {0, 0, 0});
        AddBody(car, true);
        Ref<GameObject> carRef = car;
        Steps(1);
        ASSERT_THAT(journal, testing::UnorderedElementsAre("zone.Enter(car)", "car.Enter(zone)"));
        journal.clear();
        c.end(*car);
        Frame(0.0f);  // the frame's end, no physics step
        EXPECT_EQ(journal, c.expected);
        journal.clear();
        Steps(2);
        if (std::string(c.name) == "body disabled, collider kept") {
            ExpectPhases({{"zone.Exit(car)", "car.Exit(zone)"}});
        } else {
            EXPECT_TRUE(journal.empty());  // nothing more, and no enter again
        }
        // Switched back on while still overlapping: a new pair begins.
        if (carRef && !carRef->activeSelf()) {
            journal.clear();
            car->SetActive(true);
            Steps(1);
            ExpectPhases({{"zone.Enter(car)", "car.Enter(zone)"}});
        }
        (void)zone;
    }
}

// Each collider is its own member of a pair: two trigger boxes on one object give two pairs.
TEST_F(PhysicsTest, SeveralCollidersOnOneObjectMakeOnePairEach) {
    GameObject* gate = Box("gate", {0, 0, 0}, glm::vec3(1.0f), true);
    auto* second = gate->AddComponent<BoxCollider>();
    second->isTrigger = true;
    second->center = {0, 0, 1.5f};
    GameObject* car = Box("car", {0, 0, 0.75f}, glm::vec3(1.0f, 1.0f, 3.0f));
    AddBody(car, true);
    Steps(1);
    ExpectPhases({{"gate.Enter(car)", "car.Enter(gate)", "gate.Enter(car)", "car.Enter(gate)"}});
    journal.clear();
    car->transform().SetPosition({0, 0, 3.2f});  // leaves the first box only
    Steps(1);
    ExpectPhases({{"gate.Exit(car)", "car.Exit(gate)"}});
    journal.clear();
    gate->SetActive(false);  // the remaining pair ends
    EXPECT_EQ(journal, (Journal{"car.Exit(gate)", "gate.Exit(car)"}));
}

// A trigger on a child of a body belongs to the body: its messages reach the body's object too.
TEST_F(PhysicsTest, TriggerOnChildOfBodyReachesBodyObject) {
    GameObject* bus = GameObject::Create("bus");
    bus->AddComponent<ContactLog>();
    AddBody(bus, true);
    GameObject* door = Box("door", {0, 0, 0}, glm::vec3(1.0f), true);
    door->transform().SetParent(&bus->transform());
    GameObject* stop = Box("stop", {0, 0, 5});  // a solid static box
    Steps(1);
    EXPECT_TRUE(journal.empty());
    bus->transform().SetPosition({0, 0, 5});
    Steps(1);
    ExpectPhases({{"door.Enter(stop)", "bus.Enter(stop)", "stop.Enter(door)"}});
    journal.clear();
    DestroyImmediate(bus);  // the whole body goes: only the static side is left to hear it
    EXPECT_EQ(journal, (Journal{"stop.Exit(door)"}));
    (void)stop;
}

// Who may message whom.
TEST_F(PhysicsTest, PairsNeedABodyOnOneSide) {
    struct Case {
        const char* name;
        bool aTrigger, aBody, aKinematic;
        bool bTrigger, bBody;
        bool messages;
    };
    const Case cases[] = {
        {"static trigger and static box", true, false, false, false, false, false},
        {"two static triggers", true, false, false, true, false, false},
        {"kinematic trigger and static trigger", true, true, true, true, false, true},
        {"kinematic trigger and static box", true, true, true, false, false, true},
        {"two kinematic solids", false, true, true, false, true, false},
        {"static trigger and kinematic capsule", true, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Shutdown();
        journal.clear();
        GameObject* a = Box("a", {0, 0, 0}, glm::vec3(1.0f), c.aTrigger);
        if (c.aBody) {
            AddBody(a, c.aKinematic, false);
        }
        GameObject* b = GameObject::Create("b");
        b->AddComponent<ContactLog>();
        auto* capsule = b->AddComponent<CapsuleCollider>();
        capsule->isTrigger = c.bTrigger;
        capsule->direction = CapsuleCollider::Direction::Z;
        if (c.bBody) {
            AddBody(b, true);
        }
        b->transform().SetPosition({0, 0, 5});
        Steps(1);
        b->transform().SetPosition({0, 0, 0.5f});  // moved in by game code
        Steps(2);
        EXPECT_EQ(journal.size(), c.messages ? 2u : 0u);
    }
}

// A handler that disables the other collider ends the pair in the middle of the delivery.
TEST_F(PhysicsTest, HandlerDisablingTheOtherColliderEndsThePair) {
    class Eater : public ComponentBase<Eater> {
    public:
        void OnTriggerEnter(Collider& other) override { other.gameObject().SetActive(false); }
    };
    GameObject* zone = Box("zone", {0, 0, 0}, glm::vec3(2.0f), true);
    zone->AddComponent<Eater>();
    GameObject* coin = Box("coin", {0, 0, 0});
    AddBody(coin, true);
    Steps(1);
    // Whichever side hears the enter first eats the pair; the coin, switched off before its turn
    // or after its enter, hears only what it was told began.
    if (journal.front() == "zone.Enter(coin)") {
        EXPECT_EQ(journal, (Journal{"zone.Enter(coin)", "zone.Exit(coin)"}));
    } else {
        EXPECT_EQ(journal, (Journal{"coin.Enter(zone)", "zone.Enter(coin)", "zone.Exit(coin)",
                                    "coin.Exit(zone)"}));
    }
    journal.clear();
    Steps(2);
    EXPECT_TRUE(journal.empty());
}

// A collider moved under a body by re-parenting becomes part of it, and static again when taken
// out: only as part of the body does it meet a static trigger.
TEST_F(PhysicsTest, ReparentedColliderJoinsAndLeavesTheBody) {
    Box("zone", {10, 0, 0}, glm::vec3(2.0f), true);
    GameObject* cart = GameObject::Create("cart");
    cart->AddComponent<ContactLog>();
    AddBody(cart, true);
    GameObject* crate = Box("crate", {10, 0, 5});
    Steps(1);
    crate->transform().SetParent(&cart->transform());
    cart->transform().SetPosition({0, 0, -5});
    Steps(1);
    ExpectPhases({{"zone.Enter(crate)", "crate.Enter(zone)", "cart.Enter(zone)"}});
    journal.clear();
    crate->transform().SetParent(nullptr);
    Steps(1);
    ExpectPhases({{"zone.Exit(crate)", "crate.Exit(zone)", "cart.Exit(zone)"}});
}

// The parts of one body are told apart: only the part inside the zone makes a pair.
TEST_F(PhysicsTest, OnlyTheBodyPartInsideATriggerPairsWithIt) {
    GameObject* zone = Box("zone", {0, 0, 0}, glm::vec3(2.0f), true);
    GameObject* bus = GameObject::Create("bus");
    bus->transform().SetPosition({0, 0, 10});
    Rigidbody* body = AddBody(bus, false, false);
    for (const char* name : {"front", "rear"}) {
        GameObject* part = Box(name, {0, 0, std::string(name) == "front" ? 12.0f : 8.0f});
        part->transform().SetParent(&bus->transform());
    }
    body->SetVelocity({0, 0, -10});  // the rear reaches the zone first
    Steps(40);  // the rear is in the zone from z = 3.5, the front would be from z = -0.5
    EXPECT_NEAR(bus->transform().position().z, 2.0f, 1e-3f);
    ExpectPhases({{"zone.Enter(rear)", "rear.Enter(zone)"}});
    (void)zone;
}

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/MeshCollider.h"

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

GameObject* MeshGround() {
    GameObject* ground = GameObject::Create("ground");
    auto* mesh = ground->AddComponent<MeshCollider>();
    mesh->vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    mesh->indices = {0, 2, 1, 0, 3, 2};
    ground->AddComponent<ContactLog>();
    return ground;
}

}  // namespace

// A box dropped on the ground hits it once, from both sides, and settles on top of it.
TEST_F(PhysicsTest, FallingBoxHitsGroundOnceAndComesToRest) {
    struct Case {
        const char* name;
        GameObject* (*ground)();
    };
    const Case cases[] = {
        {"box ground",
         [] {
             return Box("ground", {0, -0.5f, 0}, {20, 1, 20});
         }},
        {"mesh ground", MeshGround},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Shutdown();
        journal.clear();
        c.ground();
        GameObject* crate = Box("crate", {0, 3, 0});
        AddBody(crate);
        Steps(150);  // three seconds
        ExpectPhases({{"ground.Collide(crate)", "crate.Collide(ground)"}});

        const Collision& hit = crate->GetComponent<ContactLog>()->last;
        EXPECT_EQ(hit.collider->gameObject().name, "ground");
        EXPECT_EQ(hit.rigidbody, nullptr);
        // It fell 2.5 m: about 7 m/s, the ground coming up at it.
        EXPECT_NEAR(hit.relativeVelocity.y, std::sqrt(2.0f * 9.81f * 2.5f), 0.5f);
        ASSERT_GT(hit.contactCount(), 0);
        EXPECT_NEAR(hit.GetContact(0).normal.y, 1.0f, 1e-3f);
        EXPECT_EQ(hit.GetContact(0).thisCollider, crate->GetComponent<BoxCollider>());

        auto* body = crate->GetComponent<Rigidbody>();
        EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
        EXPECT_LT(glm::length(body->velocity()), 0.05f);
        EXPECT_GT(crate->transform().up().y, 0.9998f);  // still upright (within about 1 degree)
    }
}

// Setting a dynamic body's transform teleports it; velocity and forces act during the steps.
TEST_F(PhysicsTest, BodyFollowsVelocityForcesAndTeleports) {
    GameObject* ball = GameObject::Create("ball");
    ball->AddComponent<SphereCollider>();
    Rigidbody* body = AddBody(ball, false, false);
    body->SetVelocity({2, 0, 0});
    Steps(50);
    EXPECT_NEAR(ball->transform().position().x, 2.0f, 1e-3f);

    ball->transform().SetPosition({0, 10, 0});
    Steps(1);
    EXPECT_NEAR(ball->transform().position().y, 10.0f, 1e-4f);
    EXPECT_NEAR(ball->transform().position().x, 0.04f, 1e-4f);

    body->SetVelocity({0, 0, 0});
    body->mass = 2.0f;
    for (int i = 0; i < 50; ++i) {
        body->AddForce({0, 0, 4});  // 2 m/s^2 for one second
        Frame(kStep);
    }
    EXPECT_NEAR(body->velocity().z, 2.0f, 1e-3f);
    body->AddForce({0, 0, -4}, ForceMode::Impulse);
    EXPECT_NEAR(body->velocity().z, 0.0f, 1e-5f);

    body->angularDrag = 0.0f;
    body->SetAngularVelocity({0, 100, 0});
    Steps(1);
    EXPECT_NEAR(glm::length(body->angularVelocity()), body->maxAngularVelocity, 1e-3f);
}

// Instantiate copies the components, not the Bullet objects: each copy is a body of its own.
TEST_F(PhysicsTest, InstantiatedBodiesFallIndependently) {
    Box("ground", {0, -0.5f, 0}, {40, 1, 40});
    GameObject* crate = CreateTemplate("crate");
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<ContactLog>();
    AddBody(crate);

    GameObject* a = Instantiate(*crate, glm::vec3(-5, 2, 0), glm::quat(1, 0, 0, 0));
    GameObject* b = Instantiate(*a, glm::vec3(5, 6, 0), glm::quat(1, 0, 0, 0));  // a live copy
    a->name = "a";
    b->name = "b";
    Steps(40);  // a lands after 0.55 s, b after 1.06 s
    EXPECT_NEAR(a->transform().position().y, 0.5f, 0.05f);
    EXPECT_GT(b->transform().position().y, 2.0f);
    EXPECT_NEAR(b->transform().position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(crate->transform().position().y, 0.0f, 1e-6f);  // the template never moves

    DestroyImmediate(a);
    Steps(100);
    EXPECT_NEAR(b->transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.Collide(ground)"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.Collide(ground)"), 1);
}

// Kinematic movers (a body moved by its transform, or a plain collider moved by game code like a
// traffic car) push dynamic bodies out of their way and are not pushed back.
TEST_F(PhysicsTest, MovedKinematicShapesPushDynamicBodies) {
    for (bool withBody : {true, false}) {
        SCOPED_TRACE(withBody ? "kinematic body" : "collider without a body");
        Engine::Shutdown();
        GameObject* ball = GameObject::Create("ball");
        ball->AddComponent<SphereCollider>();
        AddBody(ball, false, false);
        GameObject* pusher = Box("pusher", {-2, 0, 0});
        if (withBody) {
            AddBody(pusher, true);
        }
        for (int i = 1; i <= 30; ++i) {
            pusher->transform().SetPosition({-2.0f + 0.05f * static_cast<float>(i), 0, 0});
            Frame(kStep);
        }
        EXPECT_NEAR(pusher->transform().position().x, -0.5f, 1e-5f);
        EXPECT_GT(ball->transform().position().x, 0.0f);
        EXPECT_GT(ball->GetComponent<Rigidbody>()->velocity().x, 0.5f);
    }
}

// A kinematic body driven into a ball and stopped there (a car bumping the bus): with its motion
// it hands the ball its speed; without, it only eases the ball out of the overlap.
TEST_F(PhysicsTest, KinematicBodyThatDoesNotPushWithItsMotionOnlyEasesWhatItOverlapsAway) {
    float speedOf[2] = {0.0f, 0.0f};
    for (bool pushes : {true, false}) {
        SCOPED_TRACE(pushes ? "pushes with its motion" : "only stands in the way");
        Engine::Shutdown();
        GameObject* ball = GameObject::Create("ball");
        ball->AddComponent<SphereCollider>();
        AddBody(ball, false, false);
        GameObject* car = Box("car", {-2, 0, 0});
        AddBody(car, true);
        car->GetComponent<Rigidbody>()->pushesWithItsMotion = pushes;
        for (int i = 1; i <= 8; ++i) {  // 9 units a second, then it stops dead
            car->transform().SetPosition({-2.0f + 0.15f * static_cast<float>(i), 0, 0});
            Frame(kStep);
        }
        Steps(2);
        speedOf[pushes ? 1 : 0] = glm::length(ball->GetComponent<Rigidbody>()->velocity());
        EXPECT_GT(ball->transform().position().x, 0.0f) << "the overlap is resolved either way";
    }
    EXPECT_GT(speedOf[1], 5.0f);
    EXPECT_LT(speedOf[0], 3.0f);
}

// A kinematic shape set down far away (a respawned car) lands there without a speed to hit with.
TEST_F(PhysicsTest, TeleportedKinematicShapeCarriesNoSpeed) {
    for (bool withBody : {true, false}) {
        SCOPED_TRACE(withBody ? "kinematic body" : "collider without a body");
        Engine::Shutdown();
        GameObject* ball = GameObject::Create("ball");
        ball->transform().SetPosition({50, 0, 0});
        ball->AddComponent<SphereCollider>();
        AddBody(ball, false, false);
        GameObject* car = Box("car", {50, 0, -50});
        if (withBody) {
            AddBody(car, true);
        }
        Steps(1);
        car->transform().SetPosition({50, 0, -0.9f});  // straight at the ball, overlapping a little
        Steps(1);
        EXPECT_LT(glm::length(ball->GetComponent<Rigidbody>()->velocity()), 10.0f);
    }
}

// A body made only of colliders on its children lands on them; taking the ground away wakes it.
TEST_F(PhysicsTest, BodyOfChildCollidersRestsOnThemAndFallsWhenGroundGoes) {
    GameObject* ground = Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* cart = GameObject::Create("cart");
    cart->transform().SetPosition({0, 3, 0});
    AddBody(cart);
    for (float x : {-1.0f, 1.0f}) {
        GameObject* wheel = GameObject::Create("wheel");
        wheel->transform().SetParent(&cart->transform(), false);
        wheel->transform().SetLocalPosition({x, -0.5f, 0});
        wheel->AddComponent<BoxCollider>()->center = {0, -0.25f, 0};
        wheel->GetComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    }
    Steps(200);  // long enough to fall asleep
    EXPECT_NEAR(cart->transform().position().y, 1.0f, 0.02f);
    EXPECT_NEAR(cart->transform().position().x, 0.0f, 0.02f);
    EXPECT_TRUE(cart->GetComponent<Rigidbody>()->IsSleeping());
    ground->SetActive(false);
    Steps(10);
    EXPECT_LT(cart->transform().position().y, 0.9f);
}

TEST_F(PhysicsTest, ShutdownFreesTheWorld) {
    Box("thing", {0, 0, 0});
    EXPECT_TRUE(PhysicsWorld::Exists());
    Engine::Shutdown();
    EXPECT_FALSE(PhysicsWorld::Exists());
    Box("thing", {0, 0, 0});  // a fresh world after shutdown
    Steps(1);
    EXPECT_TRUE(PhysicsWorld::Exists());
}

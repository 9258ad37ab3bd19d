#include "level/Passenger.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/object/Objects.h"
#include "engine/time/Time.h"

using namespace engine;
using Traffic::Behaviour;

namespace {

class PassengerTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Shutdown(); }
    void TearDown() override { Engine::Shutdown(); }

    static std::shared_ptr<AnimationClip> ClipNamed(const char* name, float length = 1.0f) {
        return std::make_shared<AnimationClip>(name, length);
    }

    // A person with an animation player and clips for the behaviours listed.
    static Passenger* MakePassenger(bool withSitDown = true) {
        GameObject* object = GameObject::Create("Passenger");
        object->SetActive(false);
        object->AddComponent<AnimationPlayer>();
        auto* passenger = object->AddComponent<Passenger>();
        passenger->idleAnimations = {ClipNamed("Idle")};
        passenger->walkAnimations = {ClipNamed("Walk")};
        if (withSitDown) {
            passenger->sitDownAnimations = {ClipNamed("SitDown", 0.5f)};
        }
        passenger->sitAnimations = {ClipNamed("Sit")};
        object->SetActive(true);
        return passenger;
    }

    static Transform* MakePoint(const char* name, glm::vec3 position, float yaw = 0.0f) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(position);
        object->transform().SetEulerAngles({0.0f, yaw, 0.0f});
        return &object->transform();
    }
};

}  // namespace

TEST_F(PassengerTest, SittingDownHappensOnceOnTheSeat) {
    Passenger* passenger = MakePassenger();
    Transform* seat = MakePoint("Seat", {1, 2, 3});
    PlayerVariables::PassengerSeat place;
    place.placeToSit = seat;
    passenger->SetMySeat(place);
    passenger->transform().SetPosition({10, 0, 0});

    passenger->SitDown(true);
    EXPECT_EQ(passenger->transform().parent(), seat);
    EXPECT_EQ(passenger->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(passenger->currentBehaviour, Behaviour::SitDown);
    EXPECT_EQ(passenger->nextBehaviour, Behaviour::Sit);
    EXPECT_FALSE(passenger->moving);

    passenger->transform().SetLocalPosition({0, 1, 0});
    passenger->SitDown(false);  // already seated: nothing changes
    EXPECT_EQ(passenger->transform().localPosition(), glm::vec3(0, 1, 0));
    EXPECT_EQ(passenger->currentBehaviour, Behaviour::SitDown);

    // When the sit-down clip ends, the seated clip follows.
    for (int i = 0; i < 40; ++i) {
        Engine::Step(1.0f / 60.0f);
        passenger->AnimatedPersonUpdate();
    }
    EXPECT_EQ(passenger->currentBehaviour, Behaviour::Sit);
    EXPECT_EQ(passenger->thisAnimation->clip()->name, "Sit");
}

TEST_F(PassengerTest, MissingClipsFallBack) {
    Passenger* passenger = MakePassenger(false);
    passenger->SitDown(true);  // no sit-down clips: straight to the seated clip
    EXPECT_EQ(passenger->currentBehaviour, Behaviour::Sit);
    EXPECT_EQ(passenger->thisAnimation->clip()->name, "Sit");

    Passenger* runner = MakePassenger();
    runner->SwitchAnimation(Behaviour::RunPanic);  // RunPanic -> Run -> Walk
    EXPECT_EQ(runner->currentBehaviour, Behaviour::Walk);
    EXPECT_EQ(runner->nextBehaviour, Behaviour::Walk);
    runner->sitAnimations.clear();
    runner->idleAnimations.clear();
    runner->SwitchAnimation(Behaviour::Sit);  // Sit -> Idle -> NoBehaviour: stopped
    EXPECT_EQ(runner->currentBehaviour, Behaviour::NoBehaviour);
    EXPECT_FALSE(runner->thisAnimation->isPlaying());
}

TEST_F(PassengerTest, WalkToBusFollowsTheBoardingPathAndSits) {
    Passenger* passenger = MakePassenger();
    passenger->transform().SetPosition({5, 0, 2});
    Transform* door = MakePoint("Door", {0, 0, 0});       // faces +Z
    Transform* aisle = MakePoint("Aisle", {0, 0.5f, 1});  // faces +Z
    Transform* seat = MakePoint("Seat", {0.5f, 0.5f, 4});
    PlayerVariables::PassengerSeat place;
    place.placeToSit = seat;
    passenger->SetMySeat(place);

    passenger->WalkToBus({door, aisle});
    ASSERT_EQ(passenger->path.size(), 5u);
    // Beside the person, level with the door across its forward axis.
    EXPECT_EQ(passenger->path[0], glm::vec3(5, 0, 0));
    EXPECT_EQ(passenger->path[1], glm::vec3(0, 0, 0));
    EXPECT_EQ(passenger->path[2], glm::vec3(0, 0.5f, 1));
    // On the last node's axis, level with the seat.
    EXPECT_EQ(passenger->path[3], glm::vec3(0, 0.5f, 4));
    EXPECT_EQ(passenger->path[4], glm::vec3(0.5f, 0.5f, 4));
    EXPECT_TRUE(passenger->moving);
    EXPECT_EQ(passenger->currentBehaviour, Behaviour::Walk);

    for (int i = 0; i < 60 * 20 && !passenger->alreadySitting; ++i) {
        Engine::Step(1.0f / 60.0f);
        passenger->AnimatedPersonUpdate();
    }
    EXPECT_TRUE(passenger->alreadySitting);
    EXPECT_EQ(passenger->transform().parent(), seat);
    EXPECT_TRUE(passenger->path.empty());
}

TEST_F(PassengerTest, AStepCoveringMostOfTheWayFinishesThePoint) {
    Passenger* passenger = MakePassenger();
    passenger->movementSpeed = 2.0f;
    passenger->moving = true;
    passenger->path = {glm::vec3(0, 0, 0.034f), glm::vec3(0, 0, 10)};  // 0.034 m ahead
    Engine::Step(1.0f / 60.0f);  // 2 m/s x 1/60 s = 0.0333 m: 98 % of the way
    passenger->AnimatedPersonUpdate();
    EXPECT_EQ(passenger->path.size(), 1u);
    passenger->path = {glm::vec3(0, 0, 10)};
    Engine::Step(1.0f / 60.0f);
    passenger->AnimatedPersonUpdate();
    EXPECT_EQ(passenger->path.size(), 1u);
}

/*
 * Checks how a parking gate answers the bus's colliders entering and leaving its trigger. The
 * tests call the trigger callbacks by hand and then step the engine in eighths of a second, so
 * each wait and swing ends on a known frame. The base fixture measures the boom's pose and records
 * each finished opening.
 */
#include "traffic/ParkingGate.h"

#include <gtest/gtest.h>

#include "GateFixture.h"
#include "engine/physics/BoxCollider.h"

using Traffic::ParkingGate;

namespace {

constexpr float kTolerance = 0.05f;  // degrees
constexpr float kFrame = 0.125f;     // 2 s and 1.5 s are whole numbers of frames

// A closed parking gate (swing 1.5 s, open 2 s after the bus left) and a bus of two colliders.
class ParkingGateTest : public GateTest<ParkingGate> {
protected:
    // The base runs first because it resets the engine and creates the gate; Begin comes last, so
    // the gate starts with its trigger in place.
    void SetUp() override {
        GateTest<ParkingGate>::SetUp();
        gate->gameObject().AddComponent<engine::BoxCollider>()->isTrigger = true;
        engine::GameObject* bus = engine::GameObject::Create("Bus");
        bus->tag = "Player";
        front = bus->AddComponent<engine::BoxCollider>();
        rear = bus->AddComponent<engine::BoxCollider>();
        car = engine::GameObject::Create("Car")->AddComponent<engine::BoxCollider>();
        Begin();
    }

    engine::BoxCollider* front = nullptr;
    engine::BoxCollider* rear = nullptr;
    engine::BoxCollider* car = nullptr;
};

TEST_F(ParkingGateTest, OpensForTheBusStaysOpenWhileItIsInsideAndClosesAfterItLeft) {
    gate->OnTriggerEnter(*front);
    EXPECT_TRUE(gate->currentlyOpened);
    Frames(80, kFrame);  // a long wait inside
    EXPECT_LT(OffBy(1.0f), kTolerance);
    EXPECT_EQ(openings.gates.size(), 1u);

    gate->OnTriggerExit(*front);
    // 15 frames make 1.875 s; the 16th reaches 2 s and starts the 12-frame swing down.
    Frames(15, kFrame);
    EXPECT_TRUE(gate->currentlyOpened) << "still within the 2 s after the bus left";
    Frames(1, kFrame);
    EXPECT_FALSE(gate->currentlyOpened);
    Frames(12, kFrame);
    EXPECT_LT(OffBy(0.0f), kTolerance);
}

TEST_F(ParkingGateTest, ClosesOnlyAfterTheLastOfTheBusCollidersLeft) {
    gate->OnTriggerEnter(*front);
    gate->OnTriggerEnter(*rear);
    EXPECT_EQ(gate->objectsInside, 2);
    Frames(16, kFrame);
    gate->OnTriggerExit(*front);
    // 5 s is well past the 2 s delay, so a gate still open shows that the first exit started no
    // close.
    Frames(40, kFrame);
    EXPECT_TRUE(gate->currentlyOpened) << "the rear is still inside";
    gate->OnTriggerExit(*rear);
    Frames(15, kFrame);
    EXPECT_TRUE(gate->currentlyOpened);
    Frames(1, kFrame);
    EXPECT_FALSE(gate->currentlyOpened);
}

TEST_F(ParkingGateTest, ABusBackBeforeTheGateClosedKeepsItOpenWithoutASwing) {
    gate->OnTriggerEnter(*front);
    Frames(16, kFrame);
    gate->OnTriggerExit(*front);
    Frames(8, kFrame);
    gate->OnTriggerEnter(*front);
    Frames(1, kFrame);
    EXPECT_LT(OffBy(1.0f), kTolerance) << "the boom did not drop";
    Frames(80, kFrame);
    EXPECT_TRUE(gate->currentlyOpened) << "the pending close was cancelled";
    EXPECT_EQ(openings.gates.size(), 1u);
}

TEST_F(ParkingGateTest, ABusBackWhileTheGateClosesTurnsTheBoomRound) {
    gate->OnTriggerEnter(*front);
    Frames(16, kFrame);
    gate->OnTriggerExit(*front);
    Frames(20, kFrame);  // 2 s open, then half a second down
    ASSERT_FALSE(gate->currentlyOpened);
    // Half a second into a 1.5 s swing leaves the boom two thirds open, about 56.7 of its 85
    // degrees.
    const float reached = 1.0f - 0.5f / 1.5f;
    ASSERT_LT(OffBy(reached), kTolerance);
    gate->OnTriggerEnter(*front);
    EXPECT_TRUE(gate->currentlyOpened);
    Frames(3, kFrame);
    EXPECT_EQ(openings.gates.size(), 1u) << "half a second back up takes half a second";
    Frames(1, kFrame);
    EXPECT_LT(OffBy(1.0f), kTolerance);
    EXPECT_EQ(openings.gates.size(), 2u);
}

TEST_F(ParkingGateTest, IgnoresEverythingButTheBus) {
    gate->OnTriggerEnter(*car);
    EXPECT_FALSE(gate->currentlyOpened);
    EXPECT_EQ(gate->objectsInside, 0);
    gate->OnTriggerEnter(*front);
    // The car was not counted in, so its leaving must not lower the count, or the gate would close
    // on the bus.
    gate->OnTriggerExit(*car);
    EXPECT_EQ(gate->objectsInside, 1);
    Frames(80, kFrame);
    EXPECT_TRUE(gate->currentlyOpened);
}

}  // namespace

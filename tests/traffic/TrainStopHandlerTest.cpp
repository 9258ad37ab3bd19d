#include "traffic/TrainStopHandler.h"

#include <gtest/gtest.h>

#include "LightFixture.h"
#include "traffic/BaseParkingGate.h"
#include "traffic/TrainTrafficLight.h"

using namespace engine;
using Traffic::BaseParkingGate;
using Traffic::TrafficLightGroup;
using Traffic::TrafficLightHandler;
using Traffic::TrainStopHandler;
using Traffic::TrainTrafficLight;

namespace {

constexpr float kFrame = 0.125f;  // eight frames to a second, exactly

// A crossing of two gates (authored open, swinging in the default 1.5 s) and one crossing light
// in its own group, beside a road group whose demand the crossing must hold back.
class CrossingTest : public LightTest {
protected:
    void Make(bool gateFirst = true, int gates = 2) {
        if (gateFirst) {
            MakeGates(gates);
        }
        GameObject* lightObject = GameObject::Create("Crossing light");
        crossingLight = lightObject->AddComponent<TrainTrafficLight>();
        crossing = Group("Crossing", {crossingLight});
        road = Group("Road", {Light("Road light", {0, 0, 50})});
        handler = Handler({crossing, road});
        handler->ForceLightsNotPassable(road);
        GameObject* object = GameObject::Create("Crossing");
        object->SetActive(false);
        stop = object->AddComponent<TrainStopHandler>();
        stop->theTrafficLightHandler = handler;
        stop->trainLights = crossing;
        if (!gateFirst) {
            MakeGates(gates);
        }
        for (BaseParkingGate* gate : madeGates) {
            stop->allParkingGates.emplace_back(gate);
        }
        // Woken in the order made, so the first made also starts first.
        if (!gateFirst) {
            object->SetActive(true);
        }
        for (BaseParkingGate* gate : madeGates) {
            gate->gameObject().SetActive(true);
        }
        object->SetActive(true);
        Engine::Step(0.0f);  // starts: the open gate announces itself
    }
    void MakeGates(int count) {
        for (int i = 0; i < count; ++i) {
            GameObject* object = GameObject::Create("Gate");
            object->SetActive(false);
            auto* gate = object->AddComponent<BaseParkingGate>();
            gate->parkingGate = &GameObject::Create("Boom")->transform();
            gate->openedRotation = {0, 0, 85};
            gate->currentlyOpened = true;
            madeGates.push_back(gate);
        }
    }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Engine::Step(kFrame);
        }
    }
    bool GatesOpen() const {
        for (BaseParkingGate* gate : madeGates) {
            if (!gate->currentlyOpened) {
                return false;
            }
        }
        return true;
    }
    bool GatesShut() const {
        for (BaseParkingGate* gate : madeGates) {
            if (gate->currentlyOpened) {
                return false;
            }
        }
        return true;
    }

    std::vector<BaseParkingGate*> madeGates;
    TrainTrafficLight* crossingLight = nullptr;
    TrafficLightGroup* crossing = nullptr;
    TrafficLightGroup* road = nullptr;
    TrafficLightHandler* handler = nullptr;
    TrainStopHandler* stop = nullptr;
};

TEST_F(CrossingTest, AnnouncingATrainTurnsTheLightsRedAndFreezesTheJunctions) {
    Make();
    ASSERT_TRUE(crossingLight->passable);
    stop->ActivateTrainBehaviours();
    EXPECT_FALSE(crossingLight->passable);
    EXPECT_TRUE(handler->pauseTrafficLightSwitch);
    EXPECT_TRUE(stop->trainComing);
}

// Gates close once the close time has run, open once the open time has run after the train has
// gone, and the lights go green only when the first gate has finished its opening swing. The
// open time holds whichever of gate and crossing was made first.
TEST_F(CrossingTest, GatesCloseAndReopenOnTimeAndTheLightsTurnGreenOnlyOnceTheyAreOpen) {
    for (bool gateFirst : {true, false}) {
        SCOPED_TRACE(gateFirst ? "gate made first" : "crossing made first");
        Engine::Shutdown();
        madeGates.clear();
        Make(gateFirst);
        stop->ActivateTrainBehaviours();
        Step(7);
        EXPECT_TRUE(GatesOpen());
        Step();
        EXPECT_TRUE(GatesShut());  // after 1 s
        Step(16);                  // the boom is down
        stop->DeactivateTrainBehaviours();
        Step(7);
        EXPECT_TRUE(GatesShut());
        Step();
        EXPECT_TRUE(GatesOpen());  // told to open after 1 s
        // Green exactly from the frame in which the first boom comes to rest (1.5 s of swing).
        for (int frame = 0; frame < 12; ++frame) {
            Step();
            SCOPED_TRACE(frame);
            const bool atRest = madeGates[0]->timeInSecondsToRotate <= 0.0f;
            EXPECT_EQ(crossingLight->passable, atRest);
            EXPECT_EQ(handler->pauseTrafficLightSwitch, !atRest);
        }
        EXPECT_TRUE(crossingLight->passable);
        EXPECT_FALSE(handler->pauseTrafficLightSwitch);
        EXPECT_EQ(stop->timeBeforeGatesOpen, 1.0f);
    }
}

TEST_F(CrossingTest, ARoadGroupAskingWhileTheTrainIsAnnouncedWaitsUntilTheGatesHaveOpened) {
    Make();
    stop->ActivateTrainBehaviours();
    handler->nextTrafficLightGroups.emplace_back(road);
    Step(8 * 6);  // well past the junction's interval
    EXPECT_FALSE(road->Passable);
    stop->DeactivateTrainBehaviours();
    Step(8 + 12);
    EXPECT_TRUE(road->Passable);
    EXPECT_TRUE(handler->nextTrafficLightGroups.empty());
}

TEST_F(CrossingTest, AWithdrawalBeforeTheGatesCloseReleasesTheCrossingAtOnce) {
    Make();
    stop->ActivateTrainBehaviours();
    Step(3);
    stop->DeactivateTrainBehaviours();
    EXPECT_TRUE(crossingLight->passable);
    EXPECT_FALSE(handler->pauseTrafficLightSwitch);
    Step(16);
    EXPECT_TRUE(GatesOpen());
}

TEST_F(CrossingTest, FollowsOnlyTheFirstGateAndOnlyWhileActive) {
    Make();
    EXPECT_EQ(madeGates[0]->GatesOpenedEvent.listenerCount(), 1);
    EXPECT_EQ(madeGates[1]->GatesOpenedEvent.listenerCount(), 0);
    stop->gameObject().SetActive(false);
    EXPECT_EQ(madeGates[0]->GatesOpenedEvent.listenerCount(), 0);
    // Inactive, it no longer hears the gate: a rest open leaves the lights red.
    handler->ForceLightsNotPassable(crossing);
    madeGates[0]->OpenImmediately();
    EXPECT_FALSE(crossingLight->passable);
    stop->gameObject().SetActive(true);
    EXPECT_EQ(madeGates[0]->GatesOpenedEvent.listenerCount(), 1);
}

// Without a gate there is nothing to come to rest open, so nothing turns the lights back.
TEST_F(CrossingTest, ACrossingWithoutGatesStaysRedAfterItsTrain) {
    Make(true, 0);
    EXPECT_FALSE(stop->eventGate);
    stop->ActivateTrainBehaviours();
    Step(8);
    EXPECT_TRUE(stop->gatesClosed);
    stop->DeactivateTrainBehaviours();
    Step(8 * 4);
    EXPECT_FALSE(stop->gatesClosed);
    EXPECT_FALSE(crossingLight->passable);
}

}  // namespace

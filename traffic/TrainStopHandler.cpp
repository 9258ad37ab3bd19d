#include "traffic/TrainStopHandler.h"

#include "engine/time/Time.h"
#include "traffic/BaseParkingGate.h"
#include "traffic/TrafficLightGroup.h"
#include "traffic/TrafficLightHandler.h"

namespace Traffic {

void TrainStopHandler::OnEnable() {
    if (allParkingGates.empty() || !allParkingGates.front()) {
        return;
    }
    eventGate = allParkingGates.front();
    // The listener holds a Ref, so a copied crossing's gate calls the copy, and a destroyed
    // handler is never called.
    gateListenerId =
        eventGate->GatesOpenedEvent.AddListener([self = engine::Ref<TrainStopHandler>(this)] {
            if (self) {
                self->GatesHaveOpened();
            }
        });
}

void TrainStopHandler::OnDisable() {
    if (gateListenerId != 0 && eventGate) {
        eventGate->GatesOpenedEvent.RemoveListener(gateListenerId);
    }
    gateListenerId = 0;
}

void TrainStopHandler::Awake() {
    baseTimeBeforeGatesClose = timeBeforeGatesClose;
    baseTimeBeforeGatesOpen = timeBeforeGatesOpen;
}

void TrainStopHandler::Update() {
    const float dt = engine::Time::deltaTime();
    if (trainComing && !gatesClosed) {
        if (timeBeforeGatesClose > 0.0f) {
            timeBeforeGatesClose -= dt;
        }
        if (timeBeforeGatesClose <= 0.0f) {
            for (const engine::Ref<BaseParkingGate>& gate : allParkingGates) {
                if (gate) {
                    gate->Close();
                }
            }
            gatesClosed = true;
            timeBeforeGatesOpen = baseTimeBeforeGatesOpen;
        }
    }
    if (!trainComing && gatesClosed) {
        if (timeBeforeGatesOpen > 0.0f) {
            timeBeforeGatesOpen -= dt;
        }
        if (timeBeforeGatesOpen <= 0.0f) {
            for (const engine::Ref<BaseParkingGate>& gate : allParkingGates) {
                if (gate) {
                    gate->Open();
                }
            }
            gatesClosed = false;
        }
    }
}

void TrainStopHandler::ActivateTrainBehaviours() {
    if (TrafficLightHandler* handler = theTrafficLightHandler.Get()) {
        handler->ForceLightsNotPassable(trainLights.Get());
        handler->pauseTrafficLightSwitch = true;
    }
    trainComing = true;
}

void TrainStopHandler::DeactivateTrainBehaviours() {
    const bool wasComing = trainComing;
    trainComing = false;
    if (wasComing && !gatesClosed) {
        GatesHaveOpened();
    }
}

void TrainStopHandler::GatesHaveOpened() {
    if (TrafficLightHandler* handler = theTrafficLightHandler.Get()) {
        handler->pauseTrafficLightSwitch = false;
        handler->ForceLightsPassable(trainLights.Get());
    }
    timeBeforeGatesOpen = baseTimeBeforeGatesOpen;
}

}  // namespace Traffic

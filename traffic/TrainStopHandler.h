#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Traffic {

class BaseParkingGate;
class TrafficLightGroup;
class TrafficLightHandler;

// One level crossing. A train announced turns the crossing's lights red (they blink) and freezes
// the junction switching; the gates close a while later. Once the train has gone the gates open
// a while later, and when the first gate is fully open the lights go dark and the junctions
// resume.
class TrainStopHandler : public engine::ComponentBase<TrainStopHandler> {
public:
    engine::Ref<TrafficLightHandler> theTrafficLightHandler;
    std::vector<engine::Ref<BaseParkingGate>> allParkingGates;
    engine::Ref<TrafficLightGroup> trainLights;
    // After signalling that the train comes, first the lights will blink, then after this time,
    // the gates will close. Then the running countdown, which a later train finds run out.
    float timeBeforeGatesClose = 1.0f;
    float baseTimeBeforeGatesClose = 0.0f;
    // After the train is gone, then after this time, the gates will open. Then the countdown.
    float timeBeforeGatesOpen = 1.0f;
    float baseTimeBeforeGatesOpen = 0.0f;
    bool trainComing = false;
    bool gatesClosed = false;
    engine::Ref<BaseParkingGate> eventGate;  // the first gate, whose opening ends the crossing

    // Takes the twins before any gate's start can announce an open gate and use them.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // A train is on its way.
    void ActivateTrainBehaviours();
    // The train has gone: the gates reopen after timeBeforeGatesOpen. Withdrawn before the gates
    // were told to close, the crossing is released at once, since no gate will come to rest open.
    void DeactivateTrainBehaviours();
    void GatesHaveOpened();

private:
    int gateListenerId = 0;  // 0: not listening
};

}  // namespace Traffic

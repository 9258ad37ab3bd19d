#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

class ParkingSpotTrigger;

// One of a stop's two trigger areas. Counts the bus's colliders inside, so a bus made of several
// colliders is reported once when the first enters and once when the last leaves.
class HitTrigger : public engine::ComponentBase<HitTrigger> {
public:
    enum class HitSpot { None = 0, HitSpot1 = 1, HitSpot2 = 2 };

    engine::Ref<ParkingSpotTrigger> myParkingSpotTrigger;
    int previousAmountOfTriggersEntered = 0;
    int amountOfTriggersEntered = 0;
    HitSpot myHitSpot = HitSpot::None;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

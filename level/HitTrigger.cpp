#include "level/HitTrigger.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "level/ParkingSpotTrigger.h"

namespace {
bool IsBus(const engine::Collider& collider) {
    return collider.gameObject().CompareTag("Player");
}
}  // namespace

void HitTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!IsBus(other)) {
        return;
    }
    amountOfTriggersEntered += 1;
    if (amountOfTriggersEntered >= 1 && previousAmountOfTriggersEntered <= 0) {
        if (ParkingSpotTrigger* stop = myParkingSpotTrigger.Get()) {
            stop->EnteredTrigger(&other, myHitSpot, true);
        }
    }
    previousAmountOfTriggersEntered += 1;
}

void HitTrigger::OnTriggerExit(engine::Collider& other) {
    if (!IsBus(other)) {
        return;
    }
    amountOfTriggersEntered -= 1;
    if (amountOfTriggersEntered <= 0 && previousAmountOfTriggersEntered >= 1) {
        if (ParkingSpotTrigger* stop = myParkingSpotTrigger.Get()) {
            stop->EnteredTrigger(&other, myHitSpot, false);
        }
    }
    previousAmountOfTriggersEntered -= 1;
}

#include "traffic/ParkingGate.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"

namespace Traffic {

namespace {
bool IsBus(const engine::Collider& collider) {
    return collider.gameObject().CompareTag("Player");
}
}  // namespace

void ParkingGate::OnTriggerEnter(engine::Collider& other) {
    if (!IsBus(other)) {
        return;
    }
    if (objectsInside == 0) {
        // Opening a gate that is already open would drop the boom and swing it up again.
        if (currentlyOpened) {
            CancelClose();
        } else {
            Open();
        }
    }
    objectsInside += 1;
}

void ParkingGate::OnTriggerExit(engine::Collider& other) {
    if (!IsBus(other)) {
        return;
    }
    objectsInside -= 1;
    if (objectsInside == 0) {
        timeInSecondsToStayOpen = baseTimerStayOpen;
    }
}

}  // namespace Traffic

#include "traffic/BaseParkingGate.h"

#include "engine/object/Transform.h"
#include "engine/time/Time.h"

namespace Traffic {

namespace {
// No countdown: what CancelClose leaves.
constexpr float kNoCountdown = -5.0f;
}  // namespace

void BaseParkingGate::Start() {
    baseTimer = timeInSecondsToRotate;
    baseTimerStayOpen = timeInSecondsToStayOpen;
    timeInSecondsToRotate = 0.0f;
    timeInSecondsToStayOpen = 0.0f;
    Reset(true);
}

void BaseParkingGate::Update() {
    const float dt = engine::Time::deltaTime();
    if (timeInSecondsToRotate > 0.0f) {
        timeInSecondsToRotate -= dt;
        if (timeInSecondsToRotate <= 0.0f) {
            Reset(true);
        } else if (engine::Transform* boom = parkingGate.Get()) {
            // The fraction is of the full swing, so a reversed swing, which is given only the time
            // already run, picks up at the pose where the boom was turned round.
            boom->SetLocalEulerAngles(startRotation +
                                      increment * (1.0f - timeInSecondsToRotate / baseTimer));
        }
    }
    if (timeInSecondsToStayOpen > 0.0f) {
        timeInSecondsToStayOpen -= dt;
        // At 0 as well: a countdown that lands exactly on 0 would otherwise never close the gate.
        if (timeInSecondsToStayOpen <= 0.0f) {
            currentlyOpened = false;
            StartRotating();
        }
    }
}

void BaseParkingGate::Open() {
    currentlyOpened = true;
    StartRotating();
}

void BaseParkingGate::Close() {
    currentlyOpened = false;
    StartRotating();
}

void BaseParkingGate::OpenImmediately() {
    currentlyOpened = true;
    SetStartAndEndRotation();
    // At rest: a swing under way would otherwise go on from where it was.
    timeInSecondsToRotate = 0.0f;
    Reset(true);
}

void BaseParkingGate::CloseAfterSeconds(float seconds) {
    timeInSecondsToStayOpen = seconds;
}

void BaseParkingGate::CancelClose() {
    timeInSecondsToStayOpen = kNoCountdown;
}

void BaseParkingGate::Reset(bool ended) {
    engine::Transform* boom = parkingGate.Get();
    const bool opened = ended ? currentlyOpened : !currentlyOpened;
    if (boom != nullptr) {
        boom->SetLocalEulerAngles(opened ? openedRotation : closedRotation);
    }
    if (ended && currentlyOpened) {
        GatesOpenedEvent.Invoke();
    }
}

void BaseParkingGate::SetStartAndEndRotation() {
    startRotation = currentlyOpened ? closedRotation : openedRotation;
    endRotation = currentlyOpened ? openedRotation : closedRotation;
}

void BaseParkingGate::StartRotating() {
    SetStartAndEndRotation();
    increment = endRotation - startRotation;
    const float left = timeInSecondsToRotate > 0.0f ? timeInSecondsToRotate : 0.0f;
    timeInSecondsToRotate = baseTimer - left;
}

}  // namespace Traffic

#pragma once

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Signal.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Traffic {

// A barrier whose boom swings between a closed and an opened pose. A swing can be turned round
// half-way and continues from where the boom is; an open gate can close by itself after a while.
// Calls the listeners of GatesOpenedEvent each time it comes to rest open.
class BaseParkingGate : public engine::ComponentBase<BaseParkingGate> {
public:
    engine::Ref<engine::Transform> parkingGate;  // the boom; its local Euler angles are set
    glm::vec3 closedRotation{0.0f};
    glm::vec3 openedRotation{0.0f};
    glm::vec3 startRotation{0.0f};  // the poses the current swing runs between
    glm::vec3 endRotation{0.0f};
    glm::vec3 increment{0.0f};     // endRotation - startRotation
    bool currentlyOpened = false;  // open or opening; authored: the state at start
    // Authored: a full swing's duration. From start on: the time left of the current swing.
    float timeInSecondsToRotate = 1.5f;
    // Authored: how long a parking gate stays open after the bus left. From start on: the countdown
    // to an automatic close (<= 0: none).
    float timeInSecondsToStayOpen = 2.0f;
    float baseTimer = 0.0f;
    float baseTimerStayOpen = 0.0f;
    // The gate has come to rest open (at the end of an opening swing, at start when authored open,
    // and when opened at once); listeners are called before the call that ended the swing returns.
    engine::Signal GatesOpenedEvent;

    void Start() override;
    void Update() override;

    void Open();
    void Close();
    // Comes to rest open at once, without a swing.
    void OpenImmediately();
    void CloseAfterSeconds(float seconds);
    void CancelClose();

    // With `ended`, puts the boom at the end of the current swing (announcing a gate at rest open);
    // otherwise at its beginning.
    void Reset(bool ended);
    void SetStartAndEndRotation();
    void StartRotating();
};

}  // namespace Traffic

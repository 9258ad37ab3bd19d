#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Transform;
}
namespace Traffic {
class TrafficManager;
}

// A free-flying camera for looking at traffic: held buttons move it along the world axes, and
// other buttons add cars and pedestrians or switch the traffic off and on.
class CameraMove : public engine::ComponentBase<CameraMove> {
public:
    engine::Ref<engine::Transform> theCamera;  // the camera moved
    engine::Ref<Traffic::TrafficManager> theTrafficManager;
    // A direction's button is held.
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    bool forward = false;
    bool back = false;
    float speed = 75.0f;  // scene units per second; up and down at half of it

    void CameraUp() { up = true; }
    void CameraDown() { down = true; }
    void CameraLeft() { left = true; }
    void CameraRight() { right = true; }
    void CameraForward() { forward = true; }
    void CameraBack() { back = true; }
    void CameraUpCancel() { up = false; }
    void CameraDownCancel() { down = false; }
    void CameraLeftCancel() { left = false; }
    void CameraRightCancel() { right = false; }
    void CameraForwardCancel() { forward = false; }
    void CameraBackCancel() { back = false; }

    // Enables the traffic manager when it is disabled, disables it otherwise.
    void ToggleActive();
    // Raise the traffic manager's minimum and maximum of that kind by one.
    void AddCar();
    void AddPedestrian();

    void Update() override;
};

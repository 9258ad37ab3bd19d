#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "level/PlayerVariables.h"

namespace engine {
class Camera;
class Rigidbody;
class Transform;
}  // namespace engine

// The in-game camera. It trails one of the bus's view points, swings to the front while the bus
// reverses, rolls a little in curves and widens its view with speed.
class PlayerCamera : public engine::ComponentBase<PlayerCamera> {
public:
    engine::Ref<engine::Transform> followAndLookAt;  // a view point of the bus
    bool ForceAtLocation = false;                // sit rigidly at the point instead of trailing it
    engine::Ref<engine::Rigidbody> playerRigid;  // the bus, given by the level at start
    float distance = 10.0f;                      // trailing distance behind the point
    float height = 5.0f;                         // above the point
    float heightOffset = 0.75f;                  // aim this far above the point
    float heightDamping = 2.0f;                  // per second
    float rotationDamping = 3.0f;                // per second
    float minimumFOV = 50.0f;                    // vertical, at standstill
    float maximumFOV = 70.0f;                    // at 50 units per second and more
    float maximumTilt = 15.0f;                   // largest roll in curves, degrees

    // Cuts to the view point at once and takes over its settings; nullptr changes nothing.
    void ChangeCameraViewPoint(const PlayerVariables::CameraViewPoint* newCameraViewPoint);
    void ChangeCameraViewPoint(const PlayerVariables::CameraViewPoint& newCameraViewPoint) {
        ChangeCameraViewPoint(&newCameraViewPoint);
    }
    // While paused the camera stays where it is; on resuming it eases on from there.
    void SetPause(bool value) { pause = value; }
    // Puts the camera where following would bring it, at once and also while paused: a level that
    // starts under a pop-up shows the bus from its view, not from the cut to the bare point.
    void Settle();

    void Start() override;
    // Roll and field of view.
    void Update() override;
    // Follows the point once the bus has moved this frame.
    void LateUpdate() override;

private:
    void FindCamera();
    void PlaceAtLocation();

    engine::Ref<engine::Camera> cam;
    float tiltAngle = 0.0f;  // current roll
    bool pause = false;
};
